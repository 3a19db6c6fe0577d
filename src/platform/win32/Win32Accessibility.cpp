#include "platform/win32/Win32Accessibility.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>

#include "platform/win32/Win32Text.h"

namespace Framework {

namespace {

// COM is loaded only when the names are due, not with the executable.
template <class TFunction>
TFunction* ComFunction(HMODULE Com, const char* Name)
{
    return Com ? reinterpret_cast<TFunction*>(reinterpret_cast<void (*)()>(GetProcAddress(Com, Name))) : nullptr;
}

} // namespace

TWin32Accessibility::~TWin32Accessibility()
{
    if (FServices)
        FServices->Release();
    if (FComStarted)
        if (auto* Uninitialize = ComFunction<decltype(CoUninitialize)>(FCom, "CoUninitialize"))
            Uninitialize();
    // The library stays loaded: COM may still hold on to it at exit.
}

void TWin32Accessibility::Start()
{
    if (FStarted)
        return;
    FStarted = true;
    FCom = LoadLibraryW(L"ole32.dll");
    auto* Initialize = ComFunction<decltype(CoInitializeEx)>(FCom, "CoInitializeEx");
    auto* CreateInstance = ComFunction<decltype(CoCreateInstance)>(FCom, "CoCreateInstance");
    if (Initialize && CreateInstance) {
        FComStarted = SUCCEEDED(Initialize(nullptr, COINIT_APARTMENTTHREADED));
        void* Services = nullptr;
        // Without the service (a stripped-down system) the controls keep the
        // names the system gives them; that is no reason to fail.
        if (SUCCEEDED(CreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                     &Services)))
            FServices = static_cast<IAccPropServices*>(Services);
    }
    for (const auto& [Window, Name] : std::exchange(FWaiting, {}))
        Apply(Window, Name);
}

void TWin32Accessibility::SetName(HWND Window, std::string_view Name)
{
    if (!Window)
        return;
    std::wstring Wide = ToWide(Name);
    if (FStarted) {
        Apply(Window, Wide);
        return;
    }
    Forget(Window);
    FWaiting.emplace_back(Window, std::move(Wide));
}

void TWin32Accessibility::Forget(HWND Window)
{
    std::erase_if(FWaiting, [Window](const auto& Entry) { return Entry.first == Window; });
}

void TWin32Accessibility::Apply(HWND Window, const std::wstring& Name)
{
    if (FServices)
        FServices->SetHwndPropStr(Window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                  Name.c_str());
}

} // namespace Framework

#include "platform/win32/Win32Accessibility.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

#include "platform/win32/Win32Text.h"

TWin32Accessibility::~TWin32Accessibility()
{
    if (FServices)
        FServices->Release();
    if (FComStarted)
        CoUninitialize();
}

bool TWin32Accessibility::Ready()
{
    if (!FTried) {
        FTried = true;
        HRESULT Started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        FComStarted = SUCCEEDED(Started);
        void* Services = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                       &Services)))
            FServices = static_cast<IAccPropServices*>(Services);
    }
    return FServices != nullptr;
}

void TWin32Accessibility::SetName(HWND Window, std::string_view Name)
{
    // Without the service (a stripped-down system) the controls keep the
    // names the system gives them; that is no reason to fail.
    if (!Window || !Ready())
        return;
    const std::wstring Wide = ToWide(Name);
    FServices->SetHwndPropStr(Window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, Wide.c_str());
}

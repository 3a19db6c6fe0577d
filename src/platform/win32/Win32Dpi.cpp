#include "platform/win32/Win32Dpi.h"

#include "platform/win32/Win32Handles.h"

namespace Framework {

namespace {

// GetDpiForMonitor's MDT_EFFECTIVE_DPI.
constexpr int EffectiveDpi = 0;
using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// Null when the library or the function is missing. A library loaded here is never freed, so the
// pointer stays valid.
template <class TFunction>
TFunction Find(const wchar_t* Module, const char* Name)
{
    HMODULE Handle = GetModuleHandleW(Module);
    if (!Handle)
        Handle = LoadLibraryW(Module);
    return Handle ? reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(Handle, Name))) : nullptr;
}

UINT SystemDpi()
{
    TScreenDc Screen;
    return static_cast<UINT>(GetDeviceCaps(Screen.Get(), LOGPIXELSY));
}

} // namespace

UINT MonitorDpiAt(const RECT& Rect)
{
    static const auto GetDpiForMonitor = Find<TGetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
    UINT X = 0, Y = 0;
    if (GetDpiForMonitor
        && GetDpiForMonitor(MonitorFromRect(&Rect, MONITOR_DEFAULTTONEAREST), EffectiveDpi, &X, &Y) == S_OK && Y > 0)
        return Y;
    return SystemDpi();
}

RECT FrameForDpi(DWORD Style, DWORD ExStyle, UINT Dpi)
{
    static const auto AdjustForDpi = Find<TAdjustWindowRectExForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    // An empty rectangle grows outwards by the frame: borders of 8 and a caption of 31 would give
    // {-8, -31, 8, 8}.
    RECT Frame{0, 0, 0, 0};
    if (!AdjustForDpi || !AdjustForDpi(&Frame, Style, FALSE, ExStyle, Dpi))
        AdjustWindowRectEx(&Frame, Style, FALSE, ExStyle);
    return Frame;
}

RECT WorkAreaAt(const RECT& Rect)
{
    MONITORINFO Info{};
    // GetMonitorInfoW fails unless the size is set first.
    Info.cbSize = sizeof(Info);
    if (GetMonitorInfoW(MonitorFromRect(&Rect, MONITOR_DEFAULTTONEAREST), &Info))
        return Info.rcWork;
    // The primary monitor's work area stands in.
    RECT Work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &Work, 0);
    return Work;
}

} // namespace Framework

// The program with a hook for the tests: the message "Rowmirror.ResolutionChange"
// sent to its window, with a resolution in WParam, makes the window go
// through what Windows does when the user drags it onto a monitor of that
// resolution: WM_GETDPISCALEDSIZE asks the size the window wants there, and
// WM_DPICHANGED suggests that size at the window's top-left corner. Wine
// has one resolution for all its monitors and sends neither.

#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32PlatformFactory.h"

namespace Framework {

namespace {

void PlayResolutionChange(HWND Window, UINT Dpi)
{
    RECT Outer;
    GetWindowRect(Window, &Outer);
    SIZE Size{Outer.right - Outer.left, Outer.bottom - Outer.top};
    // A window that does not answer is stretched with the resolution.
    if (!SendMessageW(Window, WM_GETDPISCALEDSIZE, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Size))) {
        TScreenDc Screen;
        const int Now = GetDeviceCaps(Screen.Get(), LOGPIXELSY);
        Size = {MulDiv(Size.cx, static_cast<int>(Dpi), Now), MulDiv(Size.cy, static_cast<int>(Dpi), Now)};
    }
    RECT Suggested{Outer.left, Outer.top, Outer.left + Size.cx, Outer.top + Size.cy};
    SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Suggested));
}

// Messages sent from another process pass here before the window procedure.
LRESULT CALLBACK BeforeWindowProcedure(int Code, WPARAM WParam, LPARAM LParam)
{
    static const UINT ResolutionChange = RegisterWindowMessageW(L"Rowmirror.ResolutionChange");
    const auto* Sent = reinterpret_cast<const CWPSTRUCT*>(LParam);
    if (Code == HC_ACTION && Sent->message == ResolutionChange)
        PlayResolutionChange(Sent->hwnd, static_cast<UINT>(Sent->wParam));
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}

} // namespace

std::unique_ptr<INativePlatform> CreateWin32Platform()
{
    // For the life of the process.
    SetWindowsHookExW(WH_CALLWNDPROC, BeforeWindowProcedure, nullptr, GetCurrentThreadId());
    return std::make_unique<TWin32Platform>();
}

} // namespace Framework

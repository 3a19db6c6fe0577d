#include "platform/win32/Win32MessageLoop.h"

#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32Control.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32FatalFailure.h"

namespace Framework {

namespace {

// Keys that mean something to the window rather than to the control that
// has the focus: Tab and Shift+Tab, and whatever the control itself asks for.
// True when the key has been handled and the control must not see it.
bool PreviewKey(const MSG& Message)
{
    if (Message.message != WM_KEYDOWN && Message.message != WM_KEYUP)
        return false;
    IWin32Control* Control = ControlOf(Message.hwnd);
    if (!Control)
        return false;
    if (Message.message == WM_KEYDOWN && Message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0
        && !Control->WantsTab()) {
        const WPARAM Previous = GetKeyState(VK_SHIFT) < 0 ? 1 : 0;
        SendMessageW(GetAncestor(Message.hwnd, GA_ROOT), WM_NEXTDLGCTL, Previous, 0);
        return true;
    }
    return Control->PreviewKey(Message);
}

} // namespace

void RunMessageLoop(const bool& Quit, const std::function<bool()>& OnIdle, TMessageSource Source)
{
    MSG Message;
    bool WantsIdle = true;
    while (!Quit) {
        // Nothing waiting: under Wine, looking has also put what was drawn
        // on the screen.
        if (WantsIdle && !PeekMessageW(&Message, nullptr, 0, 0, PM_NOREMOVE))
            WantsIdle = OnIdle();
        const BOOL Got = Source(&Message, nullptr, 0, 0);
        if (Got == 0) {
            // Someone else asked the thread to end: leave it for the caller to see as well.
            PostQuitMessage(static_cast<int>(Message.wParam));
            return;
        }
        if (Got == -1)
            ReportFatalFailure("The program cannot read its messages: " + SystemErrorText(GetLastError()));
        if (PreviewKey(Message))
            continue;
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

} // namespace Framework

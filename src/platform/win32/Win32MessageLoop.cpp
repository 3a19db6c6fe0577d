#include "platform/win32/Win32MessageLoop.h"

#include "platform/win32/Win32Api.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/win32/Win32Control.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32FatalFailure.h"
#include "framework/CaptionMarks.h"
#include "platform/win32/Win32KeyboardNavigation.h"

namespace Framework {

namespace {

TNavigationKey NavigationKeyOf(WPARAM Virtual)
{
    switch (Virtual) {
    case VK_TAB:
        return TNavigationKey::Tab;
    case VK_RETURN:
        return TNavigationKey::Enter;
    case VK_SPACE:
        return TNavigationKey::Space;
    case VK_LEFT:
        return TNavigationKey::Left;
    case VK_RIGHT:
        return TNavigationKey::Right;
    case VK_UP:
        return TNavigationKey::Up;
    case VK_DOWN:
        return TNavigationKey::Down;
    case 'A':
        return TNavigationKey::A;
    case 'V':
        return TNavigationKey::V;
    case VK_INSERT:
        return TNavigationKey::Insert;
    default:
        return TNavigationKey::Other;
    }
}

// Carries out what a key means to the form before the control with the
// focus sees it (Win32KeyboardNavigation.h): true when the control must not
// see the key.
bool PreviewKey(const MSG& Message)
{
    if (Message.message != WM_KEYDOWN && Message.message != WM_KEYUP)
        return false;
    IWin32Control* Control = ControlOf(Message.hwnd);
    if (!Control)
        return false;
    TKeyStroke Stroke;
    Stroke.Key = NavigationKeyOf(Message.wParam);
    if (Stroke.Key == TNavigationKey::Other)
        return false;
    Stroke.Down = Message.message == WM_KEYDOWN;
    // Bit 30: the key was down already.
    Stroke.Repeat = Stroke.Down && (Message.lParam & (1L << 30)) != 0;
    Stroke.Shift = GetKeyState(VK_SHIFT) < 0;
    Stroke.Control = GetKeyState(VK_CONTROL) < 0;
    Stroke.Alt = GetKeyState(VK_MENU) < 0;
    HWND Window = Control->Handle();
    const TKeyAction Action = KeyActionFor(Stroke, Control->KeyTaker());
    switch (Action) {
    case TKeyAction::Pass:
        return false;
    case TKeyAction::Drop:
        return true;
    case TKeyAction::FocusNext:
    case TKeyAction::FocusPrevious:
        // The form carries out the move.
        SendMessageW(GetAncestor(Message.hwnd, GA_ROOT), WM_NEXTDLGCTL, Action == TKeyAction::FocusPrevious ? 1 : 0, 0);
        return true;
    case TKeyAction::Click:
        Control->Notify(BN_CLICKED);
        return true;
    case TKeyAction::LetGo:
        // What the BUTTON does when Space is let go, which Wine's misses
        // after a quick press.
        SendMessageW(Window, BM_SETSTATE, FALSE, 0);
        if (GetCapture() == Window)
            ReleaseCapture();
        Control->Notify(BN_CLICKED);
        return true;
    case TKeyAction::SelectAll:
        SendMessageW(Window, EM_SETSEL, 0, -1);
        return true;
    case TKeyAction::Paste:
        SendMessageW(Window, WM_PASTE, 0, 0);
        return true;
    }
    return false;
}

bool SameLetter(wchar_t A, wchar_t B)
{
    // CharUpperW takes a single character in place of a string.
    const auto Upper = [](wchar_t C) {
        return reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(C))));
    };
    return Upper(A) == Upper(B);
}

// Alt and a character (WM_SYSCHAR) press the shown, enabled button of the
// form whose caption marks that character as its accelerator key, and move
// the focus to it: true when one did.
bool PressAccelerator(const MSG& Message)
{
    if (Message.message != WM_SYSCHAR || !ControlOf(Message.hwnd))
        return false;
    HWND Form = GetAncestor(Message.hwnd, GA_ROOT);
    std::wstring Caption;
    for (HWND Child = GetWindow(Form, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
        IWin32Control* Control = ControlOf(Child);
        if (!Control || Control->KeyTaker().Kind != TKeyTakerKind::Button || !IsWindowVisible(Child)
            || !IsWindowEnabled(Child))
            continue;
        Caption.assign(static_cast<std::size_t>(GetWindowTextLengthW(Child)) + 1, L'\0');
        const int Copied = GetWindowTextW(Child, Caption.data(), static_cast<int>(Caption.size()));
        Caption.resize(static_cast<std::size_t>(std::max(Copied, 0)));
        const std::optional<std::size_t> At = AcceleratorIn(Caption);
        if (!At || !SameLetter(Caption[*At], static_cast<wchar_t>(Message.wParam)))
            continue;
        // The form carries out the move.
        SendMessageW(Form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Child), TRUE);
        Control->Notify(BN_CLICKED);
        return true;
    }
    return false;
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
        if (PreviewKey(Message) || PressAccelerator(Message))
            continue;
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

} // namespace Framework

#include "platform/win32/Win32Button.h"

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Text.h"

namespace Framework {

TWin32Button::TWin32Button(TEventHub& Hub, TWin32Accessibility& Accessibility, TWin32Fonts& Fonts, HWND Parent,
                           TNativeButtonEvents Events)
    : TWin32Control(Hub, Accessibility, Fonts), FEvents(std::move(Events))
{
    FColor = TColor::clBtnFace;
    HWND Window = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, Parent,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!Window)
        ThrowLastError("Cannot create a button");
    Adopt(Window);
}

void TWin32Button::SetCaption(std::string_view Caption)
{
    // A caption's '&' marks the accelerator key, as it does natively.
    SetWindowTextW(Handle(), ToWide(Caption).c_str());
}

void TWin32Button::Notify(WORD Code)
{
    if (Code == BN_CLICKED && FEvents.OnClick)
        FHub.Dispatch(FEvents.OnClick);
}

bool TWin32Button::PreviewKey(const MSG& Message)
{
    if (Message.message == WM_KEYDOWN && Message.wParam == VK_RETURN) {
        // Held down, it presses once: the key's repeats (bit 30, the key was
        // already down) do nothing.
        const bool Repeat = (Message.lParam & (1L << 30)) != 0;
        if (!Repeat && IsWindowEnabled(Handle()))
            Notify(BN_CLICKED);
        return true;
    }
    // Space presses the button natively and clicks it when let go. Wine's
    // BUTTON misses a release that follows the press at once, so the click
    // is made here, from the pressed state the press left.
    if (Message.message == WM_KEYUP && Message.wParam == VK_SPACE
        && (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED)) {
        SendMessageW(Handle(), BM_SETSTATE, FALSE, 0);
        if (GetCapture() == Handle())
            ReleaseCapture();
        Notify(BN_CLICKED);
        return true;
    }
    return false;
}

} // namespace Framework

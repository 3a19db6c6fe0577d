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

TKeyTaker TWin32Button::KeyTaker() const
{
    TKeyTaker Taker;
    Taker.Kind = TKeyTakerKind::Button;
    Taker.Enabled = IsWindowEnabled(Handle()) != FALSE;
    Taker.Pressed = (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    return Taker;
}

} // namespace Framework

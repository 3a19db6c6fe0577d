#pragma once

#include "platform/win32/Win32Control.h"

namespace Framework {

// A push button; Space presses it natively, and the message loop clicks it
// on Enter, when Space is let go, and on Alt with the character its caption
// marks (Win32KeyboardNavigation.h).
class TWin32Button final : public TWin32Control<INativeButton> {
public:
    TWin32Button(TEventHub& Hub, TWin32Accessibility& Accessibility, TWin32Fonts& Fonts, HWND Parent,
                 TNativeButtonEvents Events);

    void SetCaption(std::string_view Caption) override;
    void Notify(WORD Code) override;
    TKeyTaker KeyTaker() const override;

private:
    TNativeButtonEvents FEvents;
};

} // namespace Framework

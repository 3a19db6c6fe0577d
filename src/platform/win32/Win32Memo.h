#pragma once

#include "platform/win32/Win32Control.h"

namespace Framework {

// A multi-line EDIT. Scroll bars and word wrap are fixed when an EDIT is
// made, so changing them makes a new one in its place.
class TWin32Memo final : public TWin32Control<INativeMemo> {
public:
    TWin32Memo(TWin32EventHub& Hub, TWin32Accessibility& Accessibility, TWin32Fonts& Fonts, HWND Parent,
               const TMemoStyle& Style);

    std::string Text() const override;
    void SetText(std::string_view Text) override;
    void AppendText(std::string_view Text) override;
    void SetStyle(const TMemoStyle& Style) override;

    HBRUSH PrepareColors(HDC Dc) override { return PrepareTextColors(Dc); }
    bool WantsTab() const override { return FStyle.WantTabs; }
    bool PreviewKey(const MSG& Message) override;

private:
    DWORD WindowStyle() const;
    void Recreate();
    std::wstring WideText() const;

    HWND FParent;
    TMemoStyle FStyle;
};

} // namespace Framework

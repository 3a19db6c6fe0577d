#pragma once

#include "platform/win32/Win32Control.h"

namespace Framework {

// A multi-line EDIT. Scroll bars and word wrap are fixed when an EDIT is
// made, so changing them makes a new one in its place. The EDIT wraps a line
// in time that grows with the square of its length (minutes for a megabyte),
// so while the box holds a line longer than LongestWrappedLine it scrolls
// sideways instead, as if word wrap were off; text that is set anew brings
// the wrapping back when its lines are short.
class TWin32Memo final : public TWin32Control<INativeMemo> {
public:
    TWin32Memo(TEventHub& Hub, TWin32Accessibility& Accessibility, TWin32Fonts& Fonts, HWND Parent,
               const TMemoStyle& Style);

    std::string Text() const override;
    void SetText(std::string_view Text) override;
    void AppendText(std::string_view Text) override;
    void SetStyle(const TMemoStyle& Style) override;

    HBRUSH PrepareColors(HDC Dc) override { return PrepareTextColors(Dc); }
    bool WantsTab() const override { return FStyle.WantTabs; }
    bool PreviewKey(const MSG& Message) override;

    static constexpr std::size_t LongestWrappedLine = 4096;

private:
    DWORD WindowStyle() const;
    bool Wraps() const { return FStyle.WordWrap && !FLongLines; }
    // Stops or resumes the wrapping for text with or without long lines.
    void FitWrapTo(bool LongLines);
    bool PasteLongLines() const;
    void Recreate();
    std::wstring WideText() const;

    HWND FParent;
    TMemoStyle FStyle;
    bool FLongLines = false;
};

} // namespace Framework

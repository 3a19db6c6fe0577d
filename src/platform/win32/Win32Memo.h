#pragma once

#include "platform/win32/Win32Control.h"

#include <cstdint>

namespace Framework {

// A multi-line text box. While every line is short it is the system's EDIT;
// the EDIT wraps a line in time that grows with the square of its length
// (a minute for 100 KB under Wine), so while the box holds a line longer
// than LongestWrappedLine it is this backend's own box, which wraps in
// linear time (Win32LongLineBox.h), and it turns back into an EDIT as soon as
// no line is long and no undo can bring one back. One rule decides, whichever way the text comes: keys,
// paste (keys, context menu, WM_PASTE), WM_SETTEXT, EM_REPLACESEL, undo, and
// the framework's calls. Text that would land a long line in an EDIT makes
// the new box before the EDIT sees it, each typed character too, however
// many are queued; undo is looked at once the box has told of the change.
// The context menu is the EDIT's own, in the user's language, unless its
// Paste would land a long line: then the new box is made first and shows its
// own.
// Scroll bars and word wrap are fixed when a box is made, so changing them
// makes a new one in its place; a box that cannot be made leaves the old one
// and its text as they were.
class TWin32Memo final : public TWin32Control<INativeMemo> {
public:
    TWin32Memo(TEventHub& Hub, TWin32Accessibility& Accessibility, TWin32Fonts& Fonts, HWND Parent,
               const TMemoStyle& Style);

    std::string Text() const override;
    std::size_t TextLength() const override;
    void SetText(std::string_view Text) override;
    void AppendText(std::string_view Text) override;
    std::uint64_t TextRevision() const override;
    void SetStyle(const TMemoStyle& Style) override;

    HBRUSH PrepareColors(HDC Dc) override { return PrepareTextColors(Dc); }
    TKeyTaker KeyTaker() const override;
    void Notify(WORD Code) override;
    bool Intercept(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;

    static constexpr std::size_t LongestWrappedLine = 4096;

private:
    DWORD WindowStyle() const;
    // Whether the box's text, with its selection replaced by Inserted, would
    // hold a line longer than LongestWrappedLine.
    bool WouldHoldLongLine(std::wstring_view Inserted) const;
    // The same with Start to End replaced.
    bool WouldHoldLongLine(std::wstring_view Inserted, std::size_t Start, std::size_t End) const;
    // The same with Added put at the end of the box's Length units, read
    // only when what lands on its last line is not known otherwise.
    bool AppendWouldHoldLongLine(std::wstring_view Added, std::size_t Length) const;
    // Makes the box that suits text with or without long lines, when the
    // present one does not; KeepText carries the text over.
    void FitBoxTo(bool LongLines, bool KeepText);
    // FitBoxTo from inside a window message, where nothing may be thrown:
    // false, with the error reported, when the new box could not be made.
    bool TryFitBoxTo(bool LongLines, bool KeepText) noexcept;
    void Remake(bool LongLines, bool KeepText);
    HWND MakeBox(bool LongLines, HWND Parent, DWORD Style, const RECT& Bounds) const;
    std::wstring WideText() const;

    TMemoStyle FStyle;
    // The box is this backend's own, made for long lines.
    bool FLongLines = false;
    bool FCheckPosted = false;
    std::uint64_t FTextRevision = 0;
};

} // namespace Framework

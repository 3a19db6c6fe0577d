#pragma once

#include "platform/win32/Win32Control.h"

// A multi-line EDIT. Scroll bars and word wrap are fixed when an EDIT is
// made, so changing them makes a new one in its place.
class TWin32Memo final : public TWin32Control<INativeMemo> {
public:
    TWin32Memo(TWin32EventHub& Hub, TWin32Accessibility& Accessibility, HWND Parent);

    std::string Text() const override;
    int LineCount() const override;
    void SetText(std::string_view Text) override;
    void AppendLine(std::string_view Line) override;
    void SetScrollBars(TScrollStyle ScrollBars) override;
    void SetWordWrap(bool WordWrap) override;
    void SetWantReturns(bool WantReturns) override { FWantReturns = WantReturns; }
    void SetWantTabs(bool WantTabs) override { FWantTabs = WantTabs; }

    HBRUSH PrepareColors(HDC Dc) override { return PrepareTextColors(Dc); }
    bool WantsTab() const override { return FWantTabs; }
    bool PreviewKey(const MSG& Message) override;

private:
    DWORD Style() const;
    void Recreate();
    std::wstring WideText() const;

    HWND FParent;
    TScrollStyle FScrollBars = TScrollStyle::ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

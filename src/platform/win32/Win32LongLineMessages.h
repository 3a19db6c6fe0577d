#pragma once

#include "platform/win32/Win32Api.h"

#include <cstddef>

#include "text/EditedText.h"
#include "text/WrappedRows.h"

namespace Framework {

// The long-line box as the EDIT's messages read and drive it.
class TLongLineView {
public:
    virtual HWND Window() const = 0;
    virtual const TEditedText& Edited() const = 0;
    virtual const TWrappedRows& WrappedRows() const = 0;
    virtual std::size_t TopRow() const = 0;
    // Where the text goes: EM_GETRECT's answer.
    virtual RECT FormatRect() const = 0;
    virtual POINT PointOf(std::size_t Position) = 0;
    virtual std::size_t PositionAt(int X, int Y) = 0;
    virtual void SelectText(std::size_t Anchor, std::size_t Caret) = 0;
    virtual void ScrollTo(std::size_t Row) = 0;
    virtual void ScrollToCaret() = 0;

protected:
    ~TLongLineView() = default;
};

// What the EDIT keeps beside its text that only messages read.
struct TEditFlags {
    bool Modified = false;
};

// Answers the EDIT messages that read the text, its lines and positions,
// or select and scroll, as the system's EDIT answers them. False for a
// message that is not one of them.
bool AnswerEditMessage(TLongLineView& Box, TEditFlags& Flags, UINT Message, WPARAM WParam, LPARAM LParam,
                       LRESULT& Result);

} // namespace Framework

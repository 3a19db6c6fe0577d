#pragma once

#include <cstddef>

namespace Framework {

class TEditedText;
class TWrappedRows;

// The keys an edit box binds, apart from the characters it types.
enum class TEditKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete, Insert };

// The commands a key may ask of the box, which need more than the text:
// the clipboard, or the box's own messages.
enum class TEditCommand { Copy, Cut, Paste, Undo, SelectAll };

// What the keys need of the box that shows the text.
class TEditView {
public:
    virtual ~TEditView() = default;
    virtual const TWrappedRows& Rows() const = 0;
    virtual std::size_t VisibleRows() const = 0;
    // Where the caret shows across its row, and the position nearest X in
    // Row (with whether it is that row's wrapped end).
    virtual int CaretX() = 0;
    virtual std::size_t PositionIn(std::size_t Row, int X, bool& AtRowEnd) = 0;
    // The caret or selection moved: show it, in view.
    virtual void Selected() = 0;
    // The text changed.
    virtual void Changed() = 0;
    // Typing was refused or cut short at the text's limit.
    virtual void Full() = 0;
    virtual void Run(TEditCommand Command) = 0;
};

// The key bindings of an edit box, as the system's EDIT has them, on the
// portable text model; the box turns its key messages into these calls.
class TEditingKeys {
public:
    TEditingKeys(TEditedText& Edit, TEditView& View) : FEdit(Edit), FView(View) {}

    void KeyDown(TEditKey Key, bool Shift, bool Control);
    void Char(wchar_t C);
    // Up and Down forget the column they kept.
    void ForgetColumn() { FWantedX = -1; }

private:
    void MoveCaret(std::size_t Caret, bool Extend, bool AtRowEnd = false);
    void Replace(std::size_t From, std::size_t To);
    void Type(const wchar_t* With, std::size_t Length);
    void Vertical(long long Rows, bool Shift);

    TEditedText& FEdit;
    TEditView& FView;
    // Where Up and Down keep the caret, across rows of other lengths.
    int FWantedX = -1;
    unsigned FColumnRevision = 0;
};

} // namespace Framework

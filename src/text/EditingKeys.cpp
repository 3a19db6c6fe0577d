/*
 * Turns an edit box's keys and typed characters into moves and edits of FEdit, then tells the box
 * through FView what came of them. KeyDown and Char pick a position or a range and pass it to
 * MoveCaret, Replace or Type, which change the text model first and notify after, so the box finds
 * the new state when it is called. Commands such as Cut and Paste go to FView.Run and leave the
 * text alone here. Up, Down and the page keys share a kept column, FWantedX, which holds only
 * while FColumnRevision matches the text's revision.
 */
#include "text/EditingKeys.h"

#include <algorithm>

#include "text/EditedText.h"
#include "text/WrappedRows.h"

namespace Framework {

void TEditingKeys::MoveCaret(std::size_t Caret, bool Extend, bool AtRowEnd)
{
    // Without Extend the anchor goes along with the caret, which drops the selection; with it the
    // anchor stays and the selection grows or shrinks.
    FEdit.Select(Extend ? FEdit.Anchor() : Caret, Caret, AtRowEnd);
    FView.Selected();
}

void TEditingKeys::Replace(std::size_t From, std::size_t To)
{
    // Backspace at the start or Delete at the end gives an empty range: nothing changes, and the
    // box is not told of a change.
    if (FEdit.Replace(From, To, {}, true))
        FView.Changed();
}

void TEditingKeys::Type(const wchar_t* With, std::size_t Length)
{
    // Measured against the selection, since the units it gives up make room for the new ones.
    const std::wstring_view Fits = FEdit.Fitting(FEdit.SelStart(), FEdit.SelEnd(), std::wstring_view(With, Length));
    if (Fits.size() < Length)
        FView.Full();
    if (FEdit.ReplaceSelection(Fits, true))
        FView.Changed();
}

void TEditingKeys::Vertical(long long Rows, bool Shift)
{
    const TWrappedRows& Wrapped = FView.Rows();
    // The column holds only while the caret is where the last Up or Down left it.
    if (FWantedX < 0 || FEdit.Revision() != FColumnRevision)
        FWantedX = FView.CaretX();
    const auto Row = static_cast<long long>(Wrapped.RowOfCaret(FEdit.Caret(), FEdit.CaretAtRowEnd()));
    // Page Down near the end lands on the last row: from row 8 of 10 with a page of 5, 13 becomes
    // 9. There must be at least one row, or the bounds would cross.
    const auto Target = std::clamp<long long>(Row + Rows, 0, static_cast<long long>(Wrapped.Count()) - 1);
    bool AtRowEnd = false;
    const std::size_t Position = FView.PositionIn(static_cast<std::size_t>(Target), FWantedX, AtRowEnd);
    MoveCaret(Position, Shift, AtRowEnd);
    // Read after the move, which itself counts as a change. Read before it, the next Down would
    // measure the column again, and a caret passing through a short row would not return to its
    // old column.
    FColumnRevision = FEdit.Revision();
}

void TEditingKeys::KeyDown(TEditKey Key, bool Shift, bool Control)
{
    const TWrappedRows& Rows = FView.Rows();
    const std::size_t Row = Rows.RowOfCaret(FEdit.Caret(), FEdit.CaretAtRowEnd());
    // Signed, so that -Page is a step up and not a huge unsigned number.
    const auto Page = static_cast<long long>(FView.VisibleRows());
    switch (Key) {
    case TEditKey::Left:
        FWantedX = -1;
        if (!Shift && FEdit.HasSelection())
            MoveCaret(FEdit.SelStart(), false);
        else
            MoveCaret(Control ? FEdit.WordLeft(FEdit.Caret()) : FEdit.Previous(FEdit.Caret()), Shift);
        break;
    case TEditKey::Right:
        FWantedX = -1;
        if (!Shift && FEdit.HasSelection())
            MoveCaret(FEdit.SelEnd(), false);
        else
            MoveCaret(Control ? FEdit.WordRight(FEdit.Caret()) : FEdit.Next(FEdit.Caret()), Shift);
        break;
    case TEditKey::Up:
        Vertical(-1, Shift);
        break;
    case TEditKey::Down:
        Vertical(1, Shift);
        break;
    case TEditKey::PageUp:
        Vertical(-Page, Shift);
        break;
    case TEditKey::PageDown:
        Vertical(Page, Shift);
        break;
    case TEditKey::Home:
        FWantedX = -1;
        MoveCaret(Control ? 0 : Rows.Start(Row), Shift);
        break;
    case TEditKey::End: {
        FWantedX = -1;
        if (Control) {
            MoveCaret(FEdit.Text().size(), Shift);
            break;
        }
        // A row wrapped at a space ends before it; one wrapped inside a
        // word, after its last character, where the caret stays on the row.
        const std::size_t End = Rows.End(Row);
        const bool Wrapped = Rows.Wraps(Row) && End > Rows.Start(Row);
        // With "ab " wrapped at its space, End is 3 and the caret goes to 2; with "abc" wrapped
        // inside a word it goes to 3, marked as the row's end.
        if (Wrapped && FEdit.Text()[End - 1] == L' ')
            MoveCaret(End - 1, Shift);
        else
            MoveCaret(End, Shift, Wrapped);
        break;
    }
    case TEditKey::Delete:
        if (Shift)
            FView.Run(TEditCommand::Cut);
        else if (FEdit.HasSelection())
            Replace(FEdit.SelStart(), FEdit.SelEnd());
        else
            Replace(FEdit.Caret(), FEdit.Next(FEdit.Caret()));
        break;
    case TEditKey::Insert:
        if (Control && !Shift)
            FView.Run(TEditCommand::Copy);
        else if (Shift && !Control)
            FView.Run(TEditCommand::Paste);
        break;
    }
}

void TEditingKeys::Char(wchar_t C)
{
    switch (C) {
    case 0x01: // Ctrl+A
        FView.Run(TEditCommand::SelectAll);
        return;
    case 0x03: // Ctrl+C
        FView.Run(TEditCommand::Copy);
        return;
    case 0x16: // Ctrl+V
        FView.Run(TEditCommand::Paste);
        return;
    case 0x18: // Ctrl+X
        FView.Run(TEditCommand::Cut);
        return;
    case 0x1A: // Ctrl+Z
        FView.Run(TEditCommand::Undo);
        return;
    case L'\b':
        if (FEdit.HasSelection())
            Replace(FEdit.SelStart(), FEdit.SelEnd());
        else
            Replace(FEdit.Previous(FEdit.Caret()), FEdit.Caret());
        return;
    case L'\r':
    case L'\n': // Ctrl+Enter
        Type(L"\r\n", 2);
        return;
    default:
        break;
    }
    // Other control characters, such as Escape, are dropped here.
    if (C == L'\t' || C >= 0x20)
        Type(&C, 1);
}

} // namespace Framework

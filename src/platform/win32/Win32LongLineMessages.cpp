/*
 * Answers the EDIT messages that read, select and scroll for a box reached through TLongLineView.
 * AnswerEditMessage is the way in: it unpacks the message arguments, asks the view or one of the
 * helpers above it, and packs the answer into Result. A "line" in these messages is a wrapped row,
 * so line numbers and lengths change with the wrapping. Positions count wchar_t units from 0.
 */
#include "platform/win32/Win32LongLineMessages.h"

#include <algorithm>

namespace Framework {

namespace {

// Message arguments are signed where -1 means "the caret's".
int Signed(WPARAM Value)
{
    // Keeps the low 32 bits, so -1 is recognised whether the sender widened it to 64 bits with its
    // sign or with zeros.
    return static_cast<int>(Value);
}

// The row that holds Position, past the end the last row.
std::size_t RowOf(const TLongLineView& Box, std::size_t Position)
{
    // Position 500 in a text of 20 units is looked up as 20, the end of the text.
    return Box.WrappedRows().RowOf(std::min(Position, Box.Edited().Text().size()));
}

std::size_t LineFromChar(const TLongLineView& Box, int Index)
{
    // The start of the selection counts here, whereas LineIndex takes the caret's row; the two can
    // differ when the selection spans rows.
    if (Index == -1)
        return RowOf(Box, Box.Edited().SelStart());
    return Index < 0 ? 0 : RowOf(Box, static_cast<std::size_t>(Index));
}

LRESULT LineIndex(const TLongLineView& Box, int Row)
{
    const TWrappedRows& Rows = Box.WrappedRows();
    if (Row == -1)
        return static_cast<LRESULT>(Rows.Start(RowOf(Box, Box.Edited().Caret())));
    // A row past the last gives -1, while negative rows other than -1 fall through to row 0.
    if (Row >= 0 && static_cast<std::size_t>(Row) >= Rows.Count())
        return -1;
    return static_cast<LRESULT>(Rows.Start(static_cast<std::size_t>(std::max(Row, 0))));
}

std::size_t RowLength(const TLongLineView& Box, std::size_t Row)
{
    return Box.WrappedRows().End(Row) - Box.WrappedRows().Start(Row);
}

// Index is a character position, not a row number: the answer is the length of the row holding it.
LRESULT LineLength(const TLongLineView& Box, int Index)
{
    const TWrappedRows& Rows = Box.WrappedRows();
    if (Index != -1)
        return static_cast<LRESULT>(RowLength(Box, LineFromChar(Box, std::max(Index, 0))));
    // What is left unselected of the rows the selection touches.
    const TEditedText& Edit = Box.Edited();
    const std::size_t First = RowOf(Box, Edit.SelStart());
    const std::size_t Last = RowOf(Box, Edit.SelEnd());
    const std::size_t Before = Edit.SelStart() - Rows.Start(First);
    // With rows 0-10, 10-20 and 20-30 and a selection from 4 to 23, Before is 4 and After is 7, so
    // the answer is 11. The comparison keeps the unsigned subtraction from wrapping when the
    // selection ends beyond the row's end.
    const std::size_t After = Rows.End(Last) > Edit.SelEnd() ? Rows.End(Last) - Edit.SelEnd() : 0;
    return static_cast<LRESULT>(Before + After);
}

LRESULT GetLine(const TLongLineView& Box, int Row, wchar_t* Buffer)
{
    // Row -1 passes on purpose, as LineIndex turns it into the caret's row. Rows past the end stop
    // here, so LineIndex cannot return -1 below.
    if (!Buffer || (Row >= 0 && static_cast<std::size_t>(Row) >= Box.WrappedRows().Count()))
        return 0;
    const auto Start = static_cast<std::size_t>(LineIndex(Box, Row));
    const std::size_t Length = RowLength(Box, RowOf(Box, Start));
    // The buffer's size comes in its first unit.
    const std::size_t Room = *reinterpret_cast<const WORD*>(Buffer);
    // Room has to be read before the copy overwrites it. With room for 5, a row of 8 gives 5 units
    // and no terminator; a row of 3 gives 3 and a null after them.
    const std::size_t Count = std::min(Room, Length);
    std::copy_n(Box.Edited().Text().data() + Start, Count, Buffer);
    if (Count < Room)
        Buffer[Count] = L'\0';
    return static_cast<LRESULT>(Count);
}

LRESULT CharFromPos(TLongLineView& Box, int X, int Y)
{
    RECT Client{};
    GetClientRect(Box.Window(), &Client);
    if (!PtInRect(&Client, POINT{X, Y}))
        return -1;
    const std::size_t Position = Box.PositionAt(X, Y);
    // Each half holds 16 bits, so position 70000 comes back as 4464.
    return MAKELRESULT(static_cast<WORD>(Position), static_cast<WORD>(RowOf(Box, Position)));
}

} // namespace

// Result is set only when the answer is true; otherwise it is left as it was.
bool AnswerEditMessage(TLongLineView& Box, TEditFlags& Flags, UINT Message, WPARAM WParam, LPARAM LParam,
                       LRESULT& Result)
{
    const TEditedText& Edit = Box.Edited();
    const std::wstring& Text = Edit.Text();
    switch (Message) {
    case WM_GETTEXTLENGTH:
        Result = static_cast<LRESULT>(Text.size());
        return true;
    case WM_GETTEXT: {
        Result = 0;
        // WParam counts the terminator: 10 copies at most 9 units. Zero must leave here, or the
        // subtraction below would wrap to a huge count.
        if (WParam == 0 || !LParam)
            return true;
        const std::size_t Count = std::min(Text.size(), static_cast<std::size_t>(WParam) - 1);
        auto* Out = reinterpret_cast<wchar_t*>(LParam);
        std::copy_n(Text.data(), Count, Out);
        Out[Count] = L'\0';
        Result = static_cast<LRESULT>(Count);
        return true;
    }
    // Windows' answer past 16 bits; Wine's EDIT gives the low 16 bits of each end.
    case EM_GETSEL:
        if (WParam)
            *reinterpret_cast<DWORD*>(WParam) = static_cast<DWORD>(Edit.SelStart());
        if (LParam)
            *reinterpret_cast<DWORD*>(LParam) = static_cast<DWORD>(Edit.SelEnd());
        Result = Edit.SelStart() > 0xFFFF || Edit.SelEnd() > 0xFFFF
            ? -1
            : static_cast<LRESULT>(MAKELONG(Edit.SelStart(), Edit.SelEnd()));
        return true;
    case EM_SETSEL: {
        const auto Start = static_cast<UINT>(WParam);
        const auto End = static_cast<UINT>(LParam);
        // A start of -1 drops the selection at the caret. An end of -1 becomes the largest UINT
        // and is cut to the text's size, so 0 and -1 select everything.
        if (Start == static_cast<UINT>(-1))
            Box.SelectText(Edit.Caret(), Edit.Caret());
        else
            Box.SelectText(std::min<std::size_t>(Start, Text.size()), std::min<std::size_t>(End, Text.size()));
        // The EDIT brings the caret into view.
        Box.ScrollToCaret();
        Result = 0;
        return true;
    }
    case EM_GETLINECOUNT:
        Result = static_cast<LRESULT>(Box.WrappedRows().Count());
        return true;
    case EM_GETFIRSTVISIBLELINE:
        Result = static_cast<LRESULT>(Box.TopRow());
        return true;
    case EM_LINEFROMCHAR:
        Result = static_cast<LRESULT>(LineFromChar(Box, Signed(WParam)));
        return true;
    case EM_LINEINDEX:
        Result = LineIndex(Box, Signed(WParam));
        return true;
    case EM_LINELENGTH:
        Result = LineLength(Box, Signed(WParam));
        return true;
    case EM_GETLINE:
        Result = GetLine(Box, Signed(WParam), reinterpret_cast<wchar_t*>(LParam));
        return true;
    case EM_POSFROMCHAR: {
        // The position just after the last character has no character, so it gives -1 too.
        if (WParam >= Text.size()) {
            Result = -1;
            return true;
        }
        const POINT At = Box.PointOf(static_cast<std::size_t>(WParam));
        Result = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(At.x), static_cast<WORD>(At.y)));
        return true;
    }
    case EM_CHARFROMPOS:
        // Going through short keeps the sign, so a point left of or above the client area is
        // refused rather than read as a large coordinate.
        Result = CharFromPos(Box, static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam)));
        return true;
    case EM_GETRECT:
        if (LParam)
            *reinterpret_cast<RECT*>(LParam) = Box.FormatRect();
        Result = 0;
        return true;
    case EM_GETMODIFY:
        Result = Flags.Modified ? TRUE : FALSE;
        return true;
    case EM_SETMODIFY:
        Flags.Modified = WParam != 0;
        Result = 0;
        return true;
    case EM_LINESCROLL: {
        // Signed arithmetic lets the sum go below zero before it is cut: from row 2, scrolling by
        // -5 gives -3, then row 0. The sideways amount in WParam is ignored.
        const long long Target = static_cast<long long>(Box.TopRow()) + static_cast<int>(LParam);
        Box.ScrollTo(static_cast<std::size_t>(std::max<long long>(0, Target)));
        Result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

} // namespace Framework

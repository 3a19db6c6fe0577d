/*
 * Shows and edits wrapped text in a window of its own that answers the messages of a multi-line
 * EDIT control. The window procedure hands each message to the state object kept with the window,
 * where a shared handler has the first say and Handle takes the rest. Rows hold offsets into the
 * text, so after a change they are wrapped again before scrolling, caret placement or painting
 * reads them. Keys, mouse, menu and messages all end in the same few steps: alter the text or
 * selection, bring the rows up to date, redraw what differs, move the caret and tell the parent.
 */
#include "platform/win32/Win32LongLineBox.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "text/EditedText.h"
#include "text/EditingKeys.h"
#include "platform/win32/Win32BoxAccessible.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32EditMargins.h"
#include "platform/win32/Win32EditMenu.h"
#include "platform/win32/Win32LongLineMessages.h"
#include "platform/win32/Win32RowLayout.h"
#include "platform/win32/Win32TextBoundaries.h"
#include "text/WrappedRows.h"

namespace Framework {

namespace {

// The state behind one box window, owned by the window.
class TLongLineBox final : public TLongLineView, private TEditView {
public:
    explicit TLongLineBox(HWND Window) : FWindow(Window)
    {
        // Text and rows must agree on where characters begin and end, so both use one boundaries
        // object; it is declared before them and so outlives them.
        FEdit.SetBoundaries(FBoundaries);
        FRows.SetBoundaries(FBoundaries);
    }

    LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);
    bool MayHoldLineLongerThan(std::size_t Limit) const { return FEdit.MayHoldLineLongerThan(Limit); }

    HWND Window() const override { return FWindow; }
    const TEditedText& Edited() const override { return FEdit; }
    const TWrappedRows& WrappedRows() const override { return FRows; }
    std::size_t TopRow() const override { return FTop; }
    RECT FormatRect() const override;
    POINT PointOf(std::size_t Position) override;
    std::size_t PositionAt(int X, int Y) override;
    void SelectText(std::size_t Anchor, std::size_t Caret) override { Select(Anchor, Caret); }
    void ScrollTo(std::size_t Row) override;
    void ScrollToCaret() override;

private:
    std::size_t SelStart() const { return FEdit.SelStart(); }
    std::size_t SelEnd() const { return FEdit.SelEnd(); }
    // Where a caret at Position shows when it shows on Row.
    POINT PointIn(std::size_t Row, std::size_t Position);
    // The width rows wrap to.
    int RowWidth() const;
    void Layout();
    // Wraps again what the last change of the text touched, and shows it.
    void Rewrap();
    void UpdateScrollBar();
    const TShapedRow& Shaped(std::size_t Row);
    void SetFont(HFONT Font, bool Redraw);
    TEditMargins FontMargins() const;
    void PlaceCaret();
    // One offset has two places at a wrap: the end of one row and the start of the next. AtRowEnd
    // picks the first.
    void Select(std::size_t Anchor, std::size_t Caret, bool AtRowEnd = false);
    void MoveCaret(std::size_t Caret, bool Extend, bool AtRowEnd = false);
    // Redraws what a new selection changes: nothing when the caret alone moved.
    void ShowSelection();
    // Where the caret shows: on the row before when it was put at that row's wrapped end.
    POINT CaretPoint();
    // The caret to the point (client coordinates) the mouse pressed or dragged to.
    void MoveCaretTo(LPARAM Point, bool Extend);
    void Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable);
    void ReplaceSelection(std::wstring_view With, bool Undoable) { Replace(SelStart(), SelEnd(), With, Undoable); }
    bool Undo();
    void Copy();
    void Paste();
    void Wheel(int Delta);
    void KeyDown(WPARAM Key);
    void Paint();
    void Notify(WORD Code);

    // What the keys ask of the box.
    const TWrappedRows& Rows() const override { return FRows; }
    std::size_t VisibleRows() const override;
    int CaretX() override { return CaretPoint().x; }
    std::size_t PositionIn(std::size_t Row, int X, bool& AtRowEnd) override;
    void Selected() override;
    void Changed() override;
    void Full() override { Notify(EN_MAXTEXT); }
    void Run(TEditCommand Command) override;

    HWND FWindow;
    TUniscribeBoundaries FBoundaries;
    TEditedText FEdit;
    // Needs FEdit constructed first, so the order of these two members matters. Its view is this
    // very object, which must therefore stay where it was made.
    TEditingKeys FKeys{FEdit, *this};
    HFONT FFont = nullptr;
    // A stand-by height until WM_SETFONT brings a font. It divides in several places, so it must
    // never be zero.
    int FRowHeight = 13;
    TWrappedRows FRows;
    TRowLayouts FLayouts;
    TEditMargins FMargins;
    // The EDIT's "average character width", its narrowest format rectangle.
    int FCharWidth = 1;
    TEditFlags FFlags{false};
    // The text's revision that the rows show.
    unsigned FWrappedRevision = 0;
    // The first row shown. Layout, Rewrap and ScrollTo hold it to the last row from which a full
    // view can still be filled, or to zero when all rows fit.
    std::size_t FTop = 0;
    // Set from the press of the left button until its release or the loss of the mouse capture.
    bool FDragging = false;
    // Whether a selection may be drawn, which a change or a move must clear.
    bool FShownSelection = false;
    // What the wheel turned short of a whole row, in rows times its delta.
    long long FWheelRest = 0;
};

// The window's font in a device context, for measuring.
class TFontDc {
public:
    TFontDc(HWND Window, HFONT Font) : FWindow(Window), FDc(GetDC(Window))
    {
        // No font means the system font, as it does for a control that was given none.
        FOld = SelectObject(FDc, Font ? static_cast<HGDIOBJ>(Font) : GetStockObject(SYSTEM_FONT));
    }
    ~TFontDc()
    {
        // The old font goes back before the release, so that the box's font is not left selected
        // in a device context, where it could not be deleted.
        SelectObject(FDc, FOld);
        ReleaseDC(FWindow, FDc);
    }
    // A copy would release the same device context twice.
    TFontDc(const TFontDc&) = delete;
    TFontDc& operator=(const TFontDc&) = delete;
    HDC Get() const { return FDc; }

private:
    HWND FWindow;
    HDC FDc;
    HGDIOBJ FOld;
};

// For a 200 by 100 client area with a client edge, rows of 13 and margins of 3, left is 4, right
// 196 and top 1; the 98 pixels left hold 7 whole rows, so bottom is 1 + 91 = 92.
RECT TLongLineBox::FormatRect() const
{
    // Where the EDIT puts its text: inside the client edge, and its margins;
    // as high as whole rows fill.
    RECT Client;
    GetClientRect(FWindow, &Client);
    RECT Format = Client;
    if (GetWindowLongW(FWindow, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
        ++Format.left;
        --Format.right;
        // The pixel above and below is given up only when a whole row still fits between them.
        if (Format.bottom - Format.top >= FRowHeight + 2) {
            ++Format.top;
            --Format.bottom;
        }
    }
    Format.left += FMargins.Left;
    Format.right -= FMargins.Right;
    // Margins wider than the box would turn the rectangle inside out; one average character's
    // width is kept instead.
    Format.right = std::max(Format.right, Format.left + FCharWidth);
    // A box lower than one row still counts one, and the client area then cuts it off.
    const LONG Rows = std::max<LONG>(1, (Format.bottom - Format.top) / FRowHeight);
    Format.bottom = std::min(Format.top + Rows * FRowHeight, Client.bottom);
    return Format;
}

// At least 1, on which ScrollToCaret relies: with 0 it would scroll one row past the caret's and
// put the caret out of view.
std::size_t TLongLineBox::VisibleRows() const
{
    const RECT Format = FormatRect();
    return static_cast<std::size_t>(std::max<LONG>(1, (Format.bottom - Format.top) / FRowHeight));
}

const TShapedRow& TLongLineBox::Shaped(std::size_t Row)
{
    const std::size_t Start = FRows.Start(Row);
    // The rows must belong to the present text. With rows from a longer, earlier text, Start could
    // lie past the end and substr would throw.
    return FLayouts.Row(Row, std::wstring_view(FEdit.Text()).substr(Start, FRows.End(Row) - Start));
}

int TLongLineBox::RowWidth() const
{
    const RECT Format = FormatRect();
    // This can be zero, since the rectangle is only sure to be FCharWidth wide and that may be 1.
    return Format.right - Format.left - 1;
}

// Wraps the whole text, for a new width, font or text, or when the rows are more than one change
// behind. Redrawing and placing the caret are left to the caller.
void TLongLineBox::Layout()
{
    // A row ends short of the rectangle's edge by the caret's pixel, as the EDIT's do.
    // FIXME: the EDIT measures shaped runs; these rows sum units' widths.
    FRows.Wrap(FEdit.Text(), RowWidth(), [&](wchar_t C) { return FLayouts.UnitWidth(C); });
    // Remembered so that Rewrap can tell whether a single change separates the rows from the text.
    FWrappedRevision = FEdit.TextRevision();
    const std::size_t Visible = VisibleRows();
    // The counts are unsigned, so the difference is taken only when it is positive: 100 rows with
    // 7 visible give 93, and 5 rows give 0.
    const std::size_t LastTop = FRows.Count() > Visible ? FRows.Count() - Visible : 0;
    FTop = std::min(FTop, LastTop);
    UpdateScrollBar();
}

void TLongLineBox::UpdateScrollBar()
{
    if (!(GetWindowLongW(FWindow, GWL_STYLE) & WS_VSCROLL))
        return;
    SCROLLINFO Info{};
    Info.cbSize = sizeof(Info);
    // SIF_DISABLENOSCROLL greys the bar when all rows fit. Hiding it would widen the client area
    // and so change how the rows wrap.
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    Info.nMin = 0;
    // The bar stops at nMax - nPage + 1: for 100 rows with 7 visible that is 99 - 7 + 1 = 93, the
    // same last top row that Layout allows.
    Info.nMax = static_cast<int>(FRows.Count()) - 1;
    Info.nPage = static_cast<UINT>(VisibleRows());
    Info.nPos = static_cast<int>(FTop);
    SetScrollInfo(FWindow, SB_VERT, &Info, TRUE);
}

POINT TLongLineBox::PointOf(std::size_t Position)
{
    // At a wrap this takes the row that begins at Position; CaretPoint is the one that can choose
    // the row before.
    return PointIn(FRows.RowOf(Position), Position);
}

POINT TLongLineBox::PointIn(std::size_t Row, std::size_t Position)
{
    const RECT Format = FormatRect();
    // A position past the row's end, as within a line break, shows at the end. One before the
    // row's start would wrap round in the unsigned subtraction, so Row must not lie after
    // Position.
    const int X = Format.left + Shaped(Row).XOf(std::min(Position, FRows.End(Row)) - FRows.Start(Row));
    const auto Y = (static_cast<long long>(Row) - static_cast<long long>(FTop)) * FRowHeight + Format.top;
    // Kept within a signed 16-bit coordinate. The product is formed in 64 bits first: 5000 rows
    // below the top at 13 pixels each is 65000 and more, which becomes 32767.
    return {X, static_cast<LONG>(std::clamp<long long>(Y, -32768, 32767))};
}

std::size_t TLongLineBox::PositionAt(int X, int Y)
{
    // With FTop 10, rows of 13 and a top of 1, Y 30 gives 29 / 13 = 2 and so row 12, while Y -5
    // gives row 9. Y 0 still gives row 10, because -1 / 13 rounds towards zero.
    const RECT Format = FormatRect();
    // Above the box, the row above the top, for a drag that scrolls up.
    const long long Wanted = static_cast<long long>(FTop) + (Y < 0 ? -1 : (Y - Format.top) / FRowHeight);
    // A point below the text falls on the last row. There must be at least one row, even for empty
    // text, since clamp needs its upper bound not to be under its lower.
    const auto Row =
        static_cast<std::size_t>(std::clamp<long long>(Wanted, 0, static_cast<long long>(FRows.Count()) - 1));
    return FRows.Start(Row) + Shaped(Row).OffsetAt(X - Format.left);
}

// Takes a row of any size and cuts it to the last top row, so callers may overshoot, as SB_BOTTOM
// does with the row count. The caret is placed again because its point depends on FTop.
void TLongLineBox::ScrollTo(std::size_t Row)
{
    const std::size_t Visible = VisibleRows();
    const std::size_t LastTop = FRows.Count() > Visible ? FRows.Count() - Visible : 0;
    Row = std::min(Row, LastTop);
    if (Row == FTop)
        return;
    FTop = Row;
    UpdateScrollBar();
    InvalidateRect(FWindow, nullptr, FALSE);
    PlaceCaret();
}

// Scrolls no further than needed. With FTop 10 and 7 rows visible, a caret on row 8 makes 8 the
// top row, and one on row 20 makes it 14, so that rows 14 to 20 show.
void TLongLineBox::ScrollToCaret()
{
    const std::size_t Row = FRows.RowOfCaret(FEdit.Caret(), FEdit.CaretAtRowEnd());
    const std::size_t Visible = VisibleRows();
    if (Row < FTop)
        ScrollTo(Row);
    else if (Row >= FTop + Visible)
        ScrollTo(Row - Visible + 1);
}

void TLongLineBox::PlaceCaret()
{
    // The caret is shared by the thread's windows and is this box's only while it has the focus.
    if (GetFocus() != FWindow)
        return;
    const POINT At = CaretPoint();
    SetCaretPos(At.x, At.y);
    // Windows announces its caret's moves itself, Wine does not; a screen
    // reader takes the second word of one move as the same.
    NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, FWindow, OBJID_CARET, CHILDID_SELF);
}

// Leaves the view where it is, so a double click or selecting everything does not scroll;
// MoveCaret adds the scrolling.
void TLongLineBox::Select(std::size_t Anchor, std::size_t Caret, bool AtRowEnd)
{
    FEdit.Select(Anchor, Caret, AtRowEnd);
    ShowSelection();
    PlaceCaret();
}

void TLongLineBox::ShowSelection()
{
    // The old selection has to be wiped as well as the new one drawn, so the flag is tested before
    // it is updated on the next line.
    if (FShownSelection || FEdit.HasSelection())
        InvalidateRect(FWindow, nullptr, FALSE);
    FShownSelection = FEdit.HasSelection();
}

void TLongLineBox::Selected()
{
    ShowSelection();
    PlaceCaret();
    ScrollToCaret();
}

void TLongLineBox::MoveCaret(std::size_t Caret, bool Extend, bool AtRowEnd)
{
    // Extending keeps the anchor and moves only the caret; otherwise both go to the same place,
    // which drops the selection.
    Select(Extend ? FEdit.Anchor() : Caret, Caret, AtRowEnd);
    ScrollToCaret();
}

POINT TLongLineBox::CaretPoint()
{
    const std::size_t Caret = FEdit.Caret();
    // At a wrapped row's end, after the row's last character as Uniscribe places it.
    return PointIn(FRows.RowOfCaret(Caret, FEdit.CaretAtRowEnd()), Caret);
}

void TLongLineBox::MoveCaretTo(LPARAM Point, bool Extend)
{
    // The coordinates are signed: during a drag the mouse may be left of or above the box, and
    // without the cast -5 would be read as 65531.
    const int X = static_cast<short>(LOWORD(Point));
    const int Y = static_cast<short>(HIWORD(Point));
    const std::size_t At = PositionAt(X, Y);
    // Past the end of a wrapped row, the caret stays on that row.
    const long long Clicked = static_cast<long long>(FTop) + (Y < 0 ? -1 : (Y - FormatRect().top) / FRowHeight);
    // If row 0 holds offsets 0 to 40 and wraps, a click to the right of its text gives 40, which
    // RowOf places on row 1. The clicked row is 0, one less, so the caret is marked as standing at
    // row 0's end.
    const std::size_t Row = FRows.RowOf(At);
    const bool AtRowEnd = Row > 0 && FRows.Start(Row) == At && FRows.Wraps(Row - 1)
        && Clicked == static_cast<long long>(Row) - 1;
    MoveCaret(At, Extend, AtRowEnd);
}

// The parent's handler runs before this returns and may call back into the box, so the box's own
// state should be settled first.
void TLongLineBox::Notify(WORD Code)
{
    SendMessageW(GetParent(FWindow), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(FWindow), Code),
                 reinterpret_cast<LPARAM>(FWindow));
}

void TLongLineBox::Rewrap()
{
    // LastChange tells of the latest change only. Rows at revision 5 can follow the text to 6, but
    // at 7 a change between is unknown and everything is wrapped again.
    if (FWrappedRevision + 1 != FEdit.TextRevision()) {
        Layout();
        InvalidateRect(FWindow, nullptr, FALSE);
        return;
    }
    const TEditedText::TChange& Change = FEdit.LastChange();
    const TWrappedRows::TRowChange Rows = FRows.Rewrap(FEdit.Text(), Change.From, Change.Removed, Change.Inserted,
                                                       RowWidth(), [&](wchar_t C) { return FLayouts.UnitWidth(C); });
    FWrappedRevision = FEdit.TextRevision();
    const std::size_t Visible = VisibleRows();
    const std::size_t LastTop = FRows.Count() > Visible ? FRows.Count() - Visible : 0;
    // Deleting rows near the end can leave the top row too far down; the view then shifts and all
    // of it is stale.
    if (FTop > LastTop) {
        FTop = LastTop;
        InvalidateRect(FWindow, nullptr, FALSE);
    }
    UpdateScrollBar();
    // Only the rows that changed, and those below when rows came or went.
    RECT Client;
    GetClientRect(FWindow, &Client);
    const RECT Format = FormatRect();
    RECT Dirty = Client;
    // A row's top edge, held within the client area: rows above the view give 0 and rows below it
    // give the bottom.
    auto YOf = [&](std::size_t Row) {
        const long long Y = (static_cast<long long>(Row) - static_cast<long long>(FTop)) * FRowHeight + Format.top;
        return static_cast<LONG>(std::clamp<long long>(Y, 0, Client.bottom));
    };
    // The first changed row at the top of the view reaches up to the client edge.
    Dirty.top = Rows.First <= FTop ? 0 : YOf(Rows.First);
    // When no rows came or went, those below the change stand where they stood, and the redraw can
    // stop at the last changed row.
    if (!Rows.Moved)
        Dirty.bottom = YOf(Rows.First + Rows.Count);
    // For a change below the view both edges sit at the client bottom, and nothing is redrawn.
    if (Dirty.bottom > Dirty.top)
        InvalidateRect(FWindow, &Dirty, FALSE);
}

// The follow-up to every edit made by Replace or Undo. The rows are renewed before the caret is
// scrolled to and placed, since both read them, and EN_CHANGE goes last, when the parent can ask
// the box anything and get the new state.
void TLongLineBox::Changed()
{
    FKeys.ForgetColumn();
    FFlags.Modified = true;
    // A selection elsewhere than the change (an undo's) is drawn no more.
    if (FShownSelection)
        InvalidateRect(FWindow, nullptr, FALSE);
    Rewrap();
    FShownSelection = FEdit.HasSelection();
    ScrollToCaret();
    PlaceCaret();
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, FWindow, OBJID_CLIENT, CHILDID_SELF);
    Notify(EN_CHANGE);
}

void TLongLineBox::Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable)
{
    // Cut to what fits, as the EDIT cuts a paste or a replacement.
    const std::wstring_view Fits = FEdit.Fitting(From, To, With);
    // The parent hears of the full box before the shortened text goes in.
    if (Fits.size() < With.size())
        Full();
    // When FEdit reports no change, nothing is redrawn and no EN_CHANGE is sent.
    if (FEdit.Replace(From, To, Fits, Undoable))
        Changed();
}

bool TLongLineBox::Undo()
{
    if (!FEdit.Undo())
        return false;
    Changed();
    return true;
}

void TLongLineBox::Paste()
{
    // An empty or busy clipboard changes nothing, as in the system's box.
    if (const std::optional<std::wstring> Text = ReadClipboardText(FWindow))
        ReplaceSelection(*Text, true);
}

void TLongLineBox::Wheel(int Delta)
{
    UINT Lines = 3;
    // Should the system not answer, the three lines set above stand.
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    const long long PerNotch = Lines == WHEEL_PAGESCROLL ? static_cast<long long>(VisibleRows()) : Lines;
    // Touchpads turn the wheel a little at a time: the rest waits for more,
    // in rows times the delta of a notch, unless the wheel turns back.
    if ((FWheelRest < 0) != (Delta < 0))
        FWheelRest = 0;
    // At 3 lines a notch, a turn of 30 adds 90, which is less than the 120 of a row, so it waits.
    // The next 30 makes 180: one row is scrolled and 60 stay over.
    FWheelRest += static_cast<long long>(Delta) * PerNotch;
    const long long Rows = FWheelRest / WHEEL_DELTA;
    FWheelRest %= WHEEL_DELTA;
    // A positive turn goes up, hence the minus. The floor at zero comes before the cast, as a
    // negative number would turn into a huge row and scroll to the end.
    if (Rows != 0)
        ScrollTo(static_cast<std::size_t>(std::max<long long>(0, static_cast<long long>(FTop) - Rows)));
}

void TLongLineBox::Copy()
{
    // Without a selection the clipboard keeps what it has.
    if (FEdit.HasSelection())
        WriteClipboardText(FWindow, std::wstring_view(FEdit.Text()).substr(SelStart(), SelEnd() - SelStart()));
}

std::size_t TLongLineBox::PositionIn(std::size_t Row, int X, bool& AtRowEnd)
{
    const std::size_t Position = FRows.Start(Row) + Shaped(Row).OffsetAt(X - FormatRect().left);
    // Only a wrapped row shares its end with the next row's start; at a line break the offset
    // needs no telling apart. An empty row's single position counts as its start.
    AtRowEnd = FRows.Wraps(Row) && Position == FRows.End(Row) && Position > FRows.Start(Row);
    return Position;
}

// Cut, paste and undo go out as messages, the same way the menu sends them, so that a procedure
// placed in front of this window's sees them too. Copying and selecting everything are done
// directly.
void TLongLineBox::Run(TEditCommand Command)
{
    switch (Command) {
    case TEditCommand::Copy:
        Copy();
        break;
    case TEditCommand::Cut:
        SendMessageW(FWindow, WM_CUT, 0, 0);
        break;
    case TEditCommand::Paste:
        SendMessageW(FWindow, WM_PASTE, 0, 0);
        break;
    case TEditCommand::Undo:
        SendMessageW(FWindow, WM_UNDO, 0, 0);
        break;
    case TEditCommand::SelectAll:
        Select(0, FEdit.Text().size());
        break;
    }
}

void TLongLineBox::KeyDown(WPARAM Key)
{
    static constexpr struct {
        WPARAM Virtual;
        TEditKey Key;
    } Keys[] = {
        {VK_LEFT, TEditKey::Left},     {VK_RIGHT, TEditKey::Right},   {VK_UP, TEditKey::Up},
        {VK_DOWN, TEditKey::Down},     {VK_PRIOR, TEditKey::PageUp},  {VK_NEXT, TEditKey::PageDown},
        {VK_HOME, TEditKey::Home},     {VK_END, TEditKey::End},       {VK_DELETE, TEditKey::Delete},
        {VK_INSERT, TEditKey::Insert},
    };
    // Keys outside the table do nothing here; typed characters arrive separately as WM_CHAR.
    for (const auto& Each : Keys) {
        if (Each.Virtual == Key) {
            // A negative key state means the key was down when this message was queued, not at the
            // moment of asking.
            FKeys.KeyDown(Each.Key, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
            return;
        }
    }
}

void TLongLineBox::Paint()
{
    PAINTSTRUCT Paint;
    HDC Dc = BeginPaint(FWindow, &Paint);
    RECT Client;
    GetClientRect(FWindow, &Client);
    const bool Enabled = IsWindowEnabled(FWindow);
    // The parent chooses the colours, as it does for an EDIT.
    SetTextColor(Dc, GetSysColor(Enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // Defaults are set before the parent is asked, so that it can override them on the device
    // context. The brush it returns remains its own and is not deleted here.
    SetBkColor(Dc, GetSysColor(COLOR_WINDOW));
    auto Brush =
        reinterpret_cast<HBRUSH>(SendMessageW(GetParent(FWindow), Enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                              reinterpret_cast<WPARAM>(Dc), reinterpret_cast<LPARAM>(FWindow)));
    if (!Brush)
        Brush = GetSysColorBrush(COLOR_WINDOW);
    // Set again after the parent's answer, so disabled text is grey whatever colour the parent
    // chose.
    if (!Enabled)
        SetTextColor(Dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(Dc, TRANSPARENT);
    // Rows are drawn off the screen where they were shaped, then copied.
    const SIZE Size{Client.right - Client.left, Client.bottom - Client.top};
    HDC Canvas = FLayouts.Canvas(Dc, Size);
    if (!Canvas) {
        // With no canvas the background at least is drawn. EndPaint must still run, or the area
        // would stay invalid and WM_PAINT would keep coming.
        FillRect(Dc, &Client, Brush);
        EndPaint(FWindow, &Paint);
        return;
    }
    FillRect(Canvas, &Paint.rcPaint, Brush);
    const RECT Format = FormatRect();
    // The strip above the first row would give a negative distance, and the cast to an unsigned
    // row needs one of zero or more.
    const LONG PaintTop = std::max<LONG>(0, Paint.rcPaint.top - Format.top);
    const LONG PaintBottom = std::max<LONG>(0, Paint.rcPaint.bottom - Format.top);
    const std::size_t First = FTop + static_cast<std::size_t>(PaintTop / FRowHeight);
    // One past the last row touched. With FTop 10, a top of 1 and rows of 13, painting from 20 to
    // 60 gives 19 / 13 = 1 and 59 / 13 = 4, so rows 11 to 14 are drawn.
    const std::size_t Last = std::min(FRows.Count(), FTop + static_cast<std::size_t>(PaintBottom / FRowHeight) + 1);
    for (std::size_t Row = First; Row < Last; ++Row) {
        const std::size_t Start = FRows.Start(Row);
        const std::size_t End = FRows.End(Row);
        const int Y = Format.top + static_cast<int>(Row - FTop) * FRowHeight;
        // The part of the selection on this row, counted from its start. A selection from 5 to 50
        // gives 0 to 10 on a row from 40 to 80, and an empty span on the row after.
        const std::size_t From = std::clamp(SelStart(), Start, End) - Start;
        const std::size_t To = std::clamp(SelEnd(), Start, End) - Start;
        Shaped(Row).Draw(Format.left, Y, From, To);
    }
    // Only the invalid rectangle was given a fresh background, so only that much is copied.
    BitBlt(Dc, Paint.rcPaint.left, Paint.rcPaint.top, Paint.rcPaint.right - Paint.rcPaint.left,
           Paint.rcPaint.bottom - Paint.rcPaint.top, Canvas, Paint.rcPaint.left, Paint.rcPaint.top, SRCCOPY);
    EndPaint(FWindow, &Paint);
}

TEditMargins TLongLineBox::FontMargins() const
{
    RECT Bounds{};
    GetWindowRect(FWindow, &Bounds);
    return EditMarginsFor(FFont, static_cast<DWORD>(GetWindowLongW(FWindow, GWL_STYLE)),
                          static_cast<DWORD>(GetWindowLongW(FWindow, GWL_EXSTYLE)),
                          {Bounds.right - Bounds.left, Bounds.bottom - Bounds.top});
}

void TLongLineBox::SetFont(HFONT Font, bool Redraw)
{
    // The font remains the sender's, as WM_SETFONT has it, and must outlive its use here.
    FFont = Font;
    FLayouts.SetFont(Font);
    TFontDc Dc(FWindow, FFont);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Dc.Get(), &Metrics);
    // The floor of 1 also covers metrics that could not be read and are still zero.
    FRowHeight = std::max<LONG>(1, Metrics.tmHeight);
    FCharWidth = std::max<LONG>(1, Metrics.tmAveCharWidth);
    // The EDIT takes its margins from each font it is given.
    FMargins = FontMargins();
    // Comes last, since the wrap depends on the new unit widths, margins and row height.
    Layout();
    if (Redraw)
        InvalidateRect(FWindow, nullptr, FALSE);
}

LRESULT TLongLineBox::Handle(UINT Message, WPARAM WParam, LPARAM LParam)
{
    LRESULT Answer = 0;
    // What the shared handler answers never reaches the switch below.
    if (AnswerEditMessage(*this, FFlags, Message, WParam, LParam, Answer))
        return Answer;
    switch (Message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is erased: Paint fills it on the canvas, and erasing on the screen
        // first would flicker.
        return 1;
    case WM_SIZE:
        Layout();
        ScrollToCaret();
        InvalidateRect(FWindow, nullptr, FALSE);
        PlaceCaret();
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(WParam), LOWORD(LParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FFont);
    case EM_SETMARGINS: {
        // The font's margins are worked out only if a side asks for them with EC_USEFONTINFO. A
        // side whose flag is missing from WParam keeps its margin.
        const TEditMargins FromFont = WParam && (LOWORD(LParam) == EC_USEFONTINFO || HIWORD(LParam) == EC_USEFONTINFO)
            ? FontMargins()
            : FMargins;
        if (WParam & EC_LEFTMARGIN)
            FMargins.Left = LOWORD(LParam) == EC_USEFONTINFO ? FromFont.Left : LOWORD(LParam);
        if (WParam & EC_RIGHTMARGIN)
            FMargins.Right = HIWORD(LParam) == EC_USEFONTINFO ? FromFont.Right : HIWORD(LParam);
        Layout();
        InvalidateRect(FWindow, nullptr, TRUE);
        PlaceCaret();
        return 0;
    }
    case EM_GETMARGINS:
        return MAKELRESULT(FMargins.Left, FMargins.Right);
    case WM_SETTEXT:
        // Text set by the program is not an edit: the modified mark is cleared and no EN_CHANGE
        // goes out, unlike in Changed.
        FEdit.SetText(LParam ? reinterpret_cast<const wchar_t*>(LParam) : L"");
        FTop = 0;
        FFlags.Modified = false;
        Layout();
        InvalidateRect(FWindow, nullptr, FALSE);
        PlaceCaret();
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, FWindow, OBJID_CLIENT, CHILDID_SELF);
        return TRUE;
    case EM_SETLIMITTEXT:
        // No limit for none, as a box of several lines takes it.
        FEdit.SetLimit(WParam ? static_cast<std::size_t>(WParam) : static_cast<UINT>(-1));
        return 0;
    case EM_GETLIMITTEXT:
        // The answer is 32 bits wide, so a larger limit is reported as the largest such number.
        return static_cast<LRESULT>(static_cast<UINT>(std::min<std::size_t>(FEdit.Limit(), static_cast<UINT>(-1))));
    case EM_REPLACESEL:
        ReplaceSelection(LParam ? reinterpret_cast<const wchar_t*>(LParam) : L"", WParam != 0);
        return 0;
    case EM_SCROLLCARET:
        ScrollToCaret();
        return TRUE;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Copy();
        // Replacing by nothing deletes the selection, in a form that can be undone.
        ReplaceSelection({}, true);
        return 0;
    case WM_CLEAR:
        ReplaceSelection({}, true);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        return Undo() ? TRUE : FALSE;
    case EM_CANUNDO:
        return FEdit.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        FEdit.ForgetUndo();
        return 0;
    case WM_GETOBJECT:
        // Object ids are negative 32-bit numbers and may arrive without their sign extended to 64
        // bits, so only the low half is compared.
        if (static_cast<LONG>(LParam) == OBJID_CLIENT)
            return AnswerGetObject(FWindow, WParam, LParam);
        return DefWindowProcW(FWindow, Message, WParam, LParam);
    case WM_SETFOCUS:
        // The caret lives only as long as the focus. It has to exist before PlaceCaret can move
        // it, and it is shown once it stands in the right place.
        CreateCaret(FWindow, nullptr, 1, FRowHeight);
        PlaceCaret();
        ShowCaret(FWindow);
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        DestroyCaret();
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(FWindow, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        KeyDown(WParam);
        return 0;
    case WM_CHAR:
        FKeys.Char(static_cast<wchar_t>(WParam));
        return 0;
    case WM_LBUTTONDOWN: {
        // Focus comes first, because PlaceCaret does nothing in a box without it.
        SetFocus(FWindow);
        FKeys.ForgetColumn();
        MoveCaretTo(LParam, (WParam & MK_SHIFT) != 0);
        // With the capture, a drag that leaves the box still sends its moves here, which is how it
        // can scroll.
        SetCapture(FWindow);
        FDragging = true;
        return 0;
    }
    case WM_MOUSEMOVE:
        if (FDragging)
            MoveCaretTo(LParam, true);
        return 0;
    case WM_LBUTTONUP:
        if (FDragging) {
            // Cleared before the release, which sends WM_CAPTURECHANGED at once.
            FDragging = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so the button's release may never arrive here.
        FDragging = false;
        return 0;
    case WM_LBUTTONDBLCLK: {
        const std::size_t At = PositionAt(static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam)));
        Select(FEdit.WordStartAt(At), FEdit.WordRight(At));
        return 0;
    }
    case WM_CONTEXTMENU:
        ShowEditMenu(FWindow, {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))});
        return 0;
    case WM_MOUSEWHEEL:
        Wheel(GET_WHEEL_DELTA_WPARAM(WParam));
        return 0;
    case WM_VSCROLL: {
        const std::size_t Visible = VisibleRows();
        switch (LOWORD(WParam)) {
        case SB_LINEUP:
            // FTop is unsigned and must not be taken below zero.
            ScrollTo(FTop > 0 ? FTop - 1 : 0);
            break;
        case SB_LINEDOWN:
            ScrollTo(FTop + 1);
            break;
        case SB_PAGEUP:
            ScrollTo(FTop > Visible ? FTop - Visible : 0);
            break;
        case SB_PAGEDOWN:
            ScrollTo(FTop + Visible);
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            ScrollTo(FRows.Count());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The 32-bit position, not the message's 16 bits.
            SCROLLINFO Info{};
            Info.cbSize = sizeof(Info);
            Info.fMask = SIF_TRACKPOS;
            GetScrollInfo(FWindow, SB_VERT, &Info);
            ScrollTo(static_cast<std::size_t>(std::max(0, Info.nTrackPos)));
            break;
        }
        default:
            break;
        }
        return 0;
    }
    default:
        return DefWindowProcW(FWindow, Message, WParam, LParam);
    }
}

// Null before WM_NCCREATE has stored the object and after WM_NCDESTROY. Only for windows of this
// class does slot 0 hold such a pointer.
TLongLineBox* BoxOf(HWND Window)
{
    return reinterpret_cast<TLongLineBox*>(GetWindowLongPtrW(Window, 0));
}

LRESULT CALLBACK BoxProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) noexcept
{
    if (Message == WM_NCCREATE) {
        // Its tables may not fit in memory: then there is no box, and the
        // memo keeps the one it has.
        TLongLineBox* Box = nullptr;
        try {
            Box = new TLongLineBox(Window);
        } catch (const std::exception&) {
            // Refusing WM_NCCREATE makes CreateWindowExW return null to the caller.
            return FALSE;
        }
        SetWindowLongPtrW(Window, 0, reinterpret_cast<LONG_PTR>(Box));
    }
    TLongLineBox* Box = BoxOf(Window);
    if (Message == WM_NCDESTROY) {
        // The slot is emptied before the object goes, so that a message sent meanwhile finds no
        // box and gets the default treatment.
        SetWindowLongPtrW(Window, 0, 0);
        delete Box;
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
    // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE.
    if (!Box)
        return DefWindowProcW(Window, Message, WParam, LParam);
    try {
        return Box->Handle(Message, WParam, LParam);
    } catch (const std::exception&) {
        // Out of memory: the message goes no further; nothing may unwind into the system.
        return 0;
    }
}

ATOM RegisterBoxClass()
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.style = CS_DBLCLKS;
    Class.lpfnWndProc = BoxProcedure;
    // Room for the pointer to the state; the system sets these bytes to zero, which BoxOf reads as
    // no box.
    Class.cbWndExtra = sizeof(LONG_PTR);
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    Class.lpszClassName = LongLineBoxClass;
    return RegisterClassExW(&Class);
}

} // namespace

HWND CreateLongLineBox(DWORD Style, DWORD ExStyle, const RECT& Bounds, HWND Parent)
{
    // Registered once for the process, on first use.
    static const ATOM Class = RegisterBoxClass();
    // A failed registration is remembered like a good one and not tried again, so every later call
    // returns null too.
    if (!Class)
        return nullptr;
    return CreateWindowExW(ExStyle, LongLineBoxClass, L"", Style, Bounds.left, Bounds.top, Bounds.right - Bounds.left,
                           Bounds.bottom - Bounds.top, Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

bool MayHoldLineLongerThan(HWND Box, std::size_t Limit)
{
    const TLongLineBox* State = BoxOf(Box);
    // A window that has no state answers false.
    return State && State->MayHoldLineLongerThan(Limit);
}

// Speaks to the window through messages alone and touches none of the box's state, so it depends
// only on the window answering as an EDIT does.
void ShowEditMenu(HWND Box, POINT Where)
{
    SetFocus(Box);
    DWORD Start = 0;
    DWORD End = 0;
    // The selection is fetched through pointers, since the message's return value has just 16 bits
    // for each end.
    SendMessageW(Box, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    const auto Length = static_cast<DWORD>(GetWindowTextLengthW(Box));
    const bool Selected = Start != End;
    auto Flags = [](bool Enabled) { return MF_STRING | (Enabled ? MF_ENABLED : MF_GRAYED); };
    HMENU Menu = CreatePopupMenu();
    if (!Menu)
        return;
    const TEditMenuNames& Names = EditMenuNames();
    // Each item's id is the very message that carries it out, so the choice can be sent to the box
    // as it is.
    AppendMenuW(Menu, Flags(SendMessageW(Box, EM_CANUNDO, 0, 0) != 0), WM_UNDO, Names.Undo.c_str());
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(Menu, Flags(Selected), WM_CUT, Names.Cut.c_str());
    AppendMenuW(Menu, Flags(Selected), WM_COPY, Names.Copy.c_str());
    AppendMenuW(Menu, Flags(IsClipboardFormatAvailable(CF_UNICODETEXT) != 0), WM_PASTE, Names.Paste.c_str());
    AppendMenuW(Menu, Flags(Selected), WM_CLEAR, Names.Delete.c_str());
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    // Offered only while something is left to select: with 10 characters, a selection of 0 to 9
    // enables it and one of 0 to 10 greys it.
    AppendMenuW(Menu, Flags(Length > 0 && (Start != 0 || End != Length)), EM_SETSEL, Names.SelectAll.c_str());
    // Both at -1 mean the keyboard asked for the menu, which then opens at the caret.
    if (Where.x == -1 && Where.y == -1) {
        GetCaretPos(&Where);
        ClientToScreen(Box, &Where);
    }
    // TPM_RETURNCMD hands back the chosen id in place of a WM_COMMAND to the box; 0 means nothing
    // was chosen.
    const auto Chosen = static_cast<UINT>(TrackPopupMenu(
        Menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, Where.x, Where.y, 0, Box, nullptr));
    DestroyMenu(Menu);
    // Selecting everything is the one choice that needs parameters, from 0 to -1 for the end of
    // the text.
    if (Chosen == EM_SETSEL)
        SendMessageW(Box, EM_SETSEL, 0, -1);
    else if (Chosen != 0)
        SendMessageW(Box, Chosen, 0, 0);
}

} // namespace Framework

#include "platform/win32/Win32LongLineBox.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "text/EditedText.h"
#include "text/EditingKeys.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32TextBoundaries.h"
#include "text/WrappedRows.h"

namespace Framework {

namespace {

// The box's text margins, as the system's EDIT leaves them for a small font.
constexpr int Margin = 1;

// The state behind one box window, owned by the window.
class TLongLineBox : private TEditView {
public:
    explicit TLongLineBox(HWND Window) : FWindow(Window), FWidths(65536, -1) { FEdit.SetBoundaries(FBoundaries); }

    LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);
    bool MayHoldLineLongerThan(std::size_t Limit) const { return FEdit.MayHoldLineLongerThan(Limit); }

private:
    std::size_t SelStart() const { return FEdit.SelStart(); }
    std::size_t SelEnd() const { return FEdit.SelEnd(); }
    int WidthOf(HDC Dc, wchar_t C);
    int ClientWidth() const;
    void Layout();
    // Wraps again what the last change of the text touched, and shows it.
    void Rewrap();
    void UpdateScrollBar();
    POINT PointOf(std::size_t Position);
    std::size_t PositionAt(int X, int Y);
    void ScrollTo(std::size_t Row);
    void ScrollToCaret();
    void PlaceCaret();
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
    void Run(TEditCommand Command) override;

    HWND FWindow;
    TUniscribeBoundaries FBoundaries;
    TEditedText FEdit;
    TEditingKeys FKeys{FEdit, *this};
    HFONT FFont = nullptr;
    int FRowHeight = 13;
    TWrappedRows FRows;
    // The text's revision that the rows show.
    unsigned FWrappedRevision = 0;
    std::size_t FTop = 0;
    // Widths of UTF-16 units in the font, filled 256 at a time as met.
    std::vector<int> FWidths;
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
        FOld = SelectObject(FDc, Font ? static_cast<HGDIOBJ>(Font) : GetStockObject(SYSTEM_FONT));
    }
    ~TFontDc()
    {
        SelectObject(FDc, FOld);
        ReleaseDC(FWindow, FDc);
    }
    TFontDc(const TFontDc&) = delete;
    TFontDc& operator=(const TFontDc&) = delete;
    HDC Get() const { return FDc; }

private:
    HWND FWindow;
    HDC FDc;
    HGDIOBJ FOld;
};

int TLongLineBox::WidthOf(HDC Dc, wchar_t C)
{
    if (C == L'\t')
        return 8 * WidthOf(Dc, L' ');
    int& Width = FWidths[static_cast<std::size_t>(C)];
    if (Width < 0) {
        const UINT First = static_cast<UINT>(C) & ~0xFFu;
        INT Chunk[256];
        if (!GetCharWidth32W(Dc, First, First + 255, Chunk))
            std::fill(std::begin(Chunk), std::end(Chunk), 0);
        for (UINT I = 0; I < 256; ++I)
            FWidths[First + I] = std::max(0, Chunk[I]);
    }
    return Width;
}

int TLongLineBox::ClientWidth() const
{
    RECT Client;
    GetClientRect(FWindow, &Client);
    return Client.right - Client.left;
}

std::size_t TLongLineBox::VisibleRows() const
{
    RECT Client;
    GetClientRect(FWindow, &Client);
    return static_cast<std::size_t>(std::max<LONG>(1, (Client.bottom - Client.top) / FRowHeight));
}

void TLongLineBox::Layout()
{
    TFontDc Dc(FWindow, FFont);
    // Room for the caret after the last character of a full row.
    FRows.Wrap(FEdit.Text(), ClientWidth() - 2 * Margin - 1, [&](wchar_t C) { return WidthOf(Dc.Get(), C); });
    FWrappedRevision = FEdit.TextRevision();
    const std::size_t Visible = VisibleRows();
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
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    Info.nMin = 0;
    Info.nMax = static_cast<int>(FRows.Count()) - 1;
    Info.nPage = static_cast<UINT>(VisibleRows());
    Info.nPos = static_cast<int>(FTop);
    SetScrollInfo(FWindow, SB_VERT, &Info, TRUE);
}

POINT TLongLineBox::PointOf(std::size_t Position)
{
    const std::size_t Row = FRows.RowOf(Position);
    TFontDc Dc(FWindow, FFont);
    int X = Margin;
    for (std::size_t I = FRows.Start(Row); I < std::min(Position, FRows.End(Row)); ++I)
        X += WidthOf(Dc.Get(), FEdit.Text()[I]);
    const auto Y = (static_cast<long long>(Row) - static_cast<long long>(FTop)) * FRowHeight;
    return {X, static_cast<LONG>(std::clamp<long long>(Y, -32768, 32767))};
}

std::size_t TLongLineBox::PositionAt(int X, int Y)
{
    const long long Wanted = static_cast<long long>(FTop) + (Y < 0 ? -1 : Y / FRowHeight);
    const auto Row = static_cast<std::size_t>(std::clamp<long long>(Wanted, 0, static_cast<long long>(FRows.Count()) - 1));
    TFontDc Dc(FWindow, FFont);
    int Left = Margin;
    std::size_t Position = FRows.Start(Row);
    for (; Position < FRows.End(Row); ++Position) {
        const int Width = WidthOf(Dc.Get(), FEdit.Text()[Position]);
        if (X < Left + Width / 2)
            break;
        Left += Width;
    }
    return Position;
}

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
    if (GetFocus() != FWindow)
        return;
    const POINT At = CaretPoint();
    SetCaretPos(At.x, At.y);
}

void TLongLineBox::Select(std::size_t Anchor, std::size_t Caret, bool AtRowEnd)
{
    FEdit.Select(Anchor, Caret, AtRowEnd);
    ShowSelection();
    PlaceCaret();
}

void TLongLineBox::ShowSelection()
{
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
    Select(Extend ? FEdit.Anchor() : Caret, Caret, AtRowEnd);
    ScrollToCaret();
}

POINT TLongLineBox::CaretPoint()
{
    const std::size_t Caret = FEdit.Caret();
    const std::size_t Row = FRows.RowOfCaret(Caret, FEdit.CaretAtRowEnd());
    if (Row == FRows.RowOf(Caret))
        return PointOf(Caret);
    POINT At = PointOf(FRows.Start(Row));
    TFontDc Dc(FWindow, FFont);
    for (std::size_t I = FRows.Start(Row); I < FRows.End(Row); ++I)
        At.x += WidthOf(Dc.Get(), FEdit.Text()[I]);
    return At;
}

void TLongLineBox::MoveCaretTo(LPARAM Point, bool Extend)
{
    const int X = static_cast<short>(LOWORD(Point));
    const int Y = static_cast<short>(HIWORD(Point));
    const std::size_t At = PositionAt(X, Y);
    // Past the end of a wrapped row, the caret stays on that row.
    const long long Clicked = static_cast<long long>(FTop) + (Y < 0 ? -1 : Y / FRowHeight);
    const std::size_t Row = FRows.RowOf(At);
    const bool AtRowEnd = Row > 0 && FRows.Start(Row) == At && FRows.Wraps(Row - 1)
        && Clicked == static_cast<long long>(Row) - 1;
    MoveCaret(At, Extend, AtRowEnd);
}

void TLongLineBox::Notify(WORD Code)
{
    SendMessageW(GetParent(FWindow), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(FWindow), Code),
                 reinterpret_cast<LPARAM>(FWindow));
}

void TLongLineBox::Rewrap()
{
    if (FWrappedRevision + 1 != FEdit.TextRevision()) {
        Layout();
        InvalidateRect(FWindow, nullptr, FALSE);
        return;
    }
    const TEditedText::TChange& Change = FEdit.LastChange();
    TWrappedRows::TRowChange Rows;
    {
        TFontDc Dc(FWindow, FFont);
        Rows = FRows.Rewrap(FEdit.Text(), Change.From, Change.Removed, Change.Inserted, ClientWidth() - 2 * Margin - 1,
                            [&](wchar_t C) { return WidthOf(Dc.Get(), C); });
    }
    FWrappedRevision = FEdit.TextRevision();
    const std::size_t Visible = VisibleRows();
    const std::size_t LastTop = FRows.Count() > Visible ? FRows.Count() - Visible : 0;
    if (FTop > LastTop) {
        FTop = LastTop;
        InvalidateRect(FWindow, nullptr, FALSE);
    }
    UpdateScrollBar();
    // Only the rows that changed, and those below when rows came or went.
    RECT Client;
    GetClientRect(FWindow, &Client);
    RECT Dirty = Client;
    const auto Top = static_cast<long long>(FTop);
    Dirty.top = static_cast<LONG>(std::clamp<long long>((static_cast<long long>(Rows.First) - Top) * FRowHeight, 0, Client.bottom));
    if (!Rows.Moved)
        Dirty.bottom = static_cast<LONG>(std::clamp<long long>(
            (static_cast<long long>(Rows.First + Rows.Count) - Top) * FRowHeight, 0, Client.bottom));
    if (Dirty.bottom > Dirty.top)
        InvalidateRect(FWindow, &Dirty, FALSE);
}

void TLongLineBox::Changed()
{
    FKeys.ForgetColumn();
    // A selection elsewhere than the change (an undo's) is drawn no more.
    if (FShownSelection)
        InvalidateRect(FWindow, nullptr, FALSE);
    Rewrap();
    FShownSelection = FEdit.HasSelection();
    ScrollToCaret();
    PlaceCaret();
    Notify(EN_CHANGE);
}

void TLongLineBox::Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable)
{
    if (FEdit.Replace(From, To, With, Undoable))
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
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    const long long PerNotch = Lines == WHEEL_PAGESCROLL ? static_cast<long long>(VisibleRows()) : Lines;
    // Touchpads turn the wheel a little at a time: the rest waits for more,
    // in rows times the delta of a notch, unless the wheel turns back.
    if ((FWheelRest < 0) != (Delta < 0))
        FWheelRest = 0;
    FWheelRest += static_cast<long long>(Delta) * PerNotch;
    const long long Rows = FWheelRest / WHEEL_DELTA;
    FWheelRest %= WHEEL_DELTA;
    if (Rows != 0)
        ScrollTo(static_cast<std::size_t>(std::max<long long>(0, static_cast<long long>(FTop) - Rows)));
}

void TLongLineBox::Copy()
{
    if (FEdit.HasSelection())
        WriteClipboardText(FWindow, std::wstring_view(FEdit.Text()).substr(SelStart(), SelEnd() - SelStart()));
}

std::size_t TLongLineBox::PositionIn(std::size_t Row, int X, bool& AtRowEnd)
{
    // PositionAt reads rows from the top in view; a row out of view is measured from there.
    const std::size_t Saved = FTop;
    FTop = Row;
    const std::size_t Position = PositionAt(X, 0);
    FTop = Saved;
    AtRowEnd = FRows.Wraps(Row) && Position == FRows.End(Row) && Position > FRows.Start(Row);
    return Position;
}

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
    for (const auto& Each : Keys) {
        if (Each.Virtual == Key) {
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
    SetBkColor(Dc, GetSysColor(COLOR_WINDOW));
    auto Brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(FWindow), Enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(Dc), reinterpret_cast<LPARAM>(FWindow)));
    if (!Brush)
        Brush = GetSysColorBrush(COLOR_WINDOW);
    if (!Enabled)
        SetTextColor(Dc, GetSysColor(COLOR_GRAYTEXT));
    const COLORREF Text = GetTextColor(Dc);
    FillRect(Dc, &Client, Brush);
    HGDIOBJ OldFont = SelectObject(Dc, FFont ? static_cast<HGDIOBJ>(FFont) : GetStockObject(SYSTEM_FONT));
    SetBkMode(Dc, TRANSPARENT);
    const std::size_t First = FTop + static_cast<std::size_t>(std::max<LONG>(0, Paint.rcPaint.top) / FRowHeight);
    const std::size_t Last = std::min(FRows.Count(), FTop + static_cast<std::size_t>(Paint.rcPaint.bottom / FRowHeight) + 1);
    std::wstring Chars;
    std::vector<INT> Advances;
    for (std::size_t Row = First; Row < Last; ++Row) {
        const std::size_t Start = FRows.Start(Row);
        const std::size_t End = FRows.End(Row);
        Chars.assign(FEdit.Text(), Start, End - Start);
        Advances.resize(Chars.size());
        for (std::size_t I = 0; I < Chars.size(); ++I) {
            Advances[I] = WidthOf(Dc, Chars[I]);
            if (Chars[I] == L'\t')
                Chars[I] = L' ';
        }
        const int Y = static_cast<int>(Row - FTop) * FRowHeight;
        // The row in three pieces: before, inside and after the selection.
        const std::size_t Cuts[] = {Start, std::clamp(SelStart(), Start, End), std::clamp(SelEnd(), Start, End), End};
        int X = Margin;
        for (int Piece = 0; Piece < 3; ++Piece) {
            const std::size_t From = Cuts[Piece] - Start;
            const std::size_t To = Cuts[Piece + 1] - Start;
            if (From >= To)
                continue;
            int Width = 0;
            for (std::size_t I = From; I < To; ++I)
                Width += Advances[I];
            const bool Selected = Piece == 1;
            RECT Box{X, Y, X + Width, Y + FRowHeight};
            if (Selected) {
                SetBkMode(Dc, OPAQUE);
                SetBkColor(Dc, GetSysColor(COLOR_HIGHLIGHT));
                SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            ExtTextOutW(Dc, X, Y, Selected ? ETO_OPAQUE : 0, &Box, Chars.data() + From, static_cast<UINT>(To - From),
                        Advances.data() + From);
            if (Selected) {
                SetBkMode(Dc, TRANSPARENT);
                SetTextColor(Dc, Text);
            }
            X += Width;
        }
    }
    SelectObject(Dc, OldFont);
    EndPaint(FWindow, &Paint);
}

LRESULT TLongLineBox::Handle(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        Layout();
        ScrollToCaret();
        InvalidateRect(FWindow, nullptr, FALSE);
        PlaceCaret();
        return 0;
    case WM_SETFONT: {
        FFont = reinterpret_cast<HFONT>(WParam);
        std::fill(FWidths.begin(), FWidths.end(), -1);
        TFontDc Dc(FWindow, FFont);
        TEXTMETRICW Metrics{};
        GetTextMetricsW(Dc.Get(), &Metrics);
        FRowHeight = std::max<LONG>(1, Metrics.tmHeight);
        Layout();
        if (LOWORD(LParam))
            InvalidateRect(FWindow, nullptr, FALSE);
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FFont);
    case WM_SETTEXT:
        FEdit.SetText(LParam ? reinterpret_cast<const wchar_t*>(LParam) : L"");
        FTop = 0;
        Layout();
        InvalidateRect(FWindow, nullptr, FALSE);
        PlaceCaret();
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(FEdit.Text().size());
    case WM_GETTEXT: {
        if (WParam == 0 || !LParam)
            return 0;
        const std::size_t Count = std::min(FEdit.Text().size(), static_cast<std::size_t>(WParam) - 1);
        auto* Out = reinterpret_cast<wchar_t*>(LParam);
        std::copy_n(FEdit.Text().data(), Count, Out);
        Out[Count] = L'\0';
        return static_cast<LRESULT>(Count);
    }
    case EM_GETSEL:
        if (WParam)
            *reinterpret_cast<DWORD*>(WParam) = static_cast<DWORD>(SelStart());
        if (LParam)
            *reinterpret_cast<DWORD*>(LParam) = static_cast<DWORD>(SelEnd());
        return MAKELRESULT(std::min<std::size_t>(SelStart(), 0xFFFF), std::min<std::size_t>(SelEnd(), 0xFFFF));
    case EM_SETSEL: {
        const auto Start = static_cast<long long>(static_cast<int>(WParam));
        const auto End = static_cast<long long>(static_cast<int>(LParam));
        if (Start < 0) {
            Select(FEdit.Caret(), FEdit.Caret());
            return 0;
        }
        const auto Size = static_cast<long long>(FEdit.Text().size());
        Select(static_cast<std::size_t>(std::min(Start, Size)), static_cast<std::size_t>(End < 0 ? Size : std::min(End, Size)));
        return 0;
    }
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
    case EM_SETLIMITTEXT:
        return 0;
    case EM_GETLIMITTEXT:
        return 0x7FFFFFFE;
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(FRows.Count());
    case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(FTop);
    case EM_LINEFROMCHAR:
        return static_cast<LRESULT>(FRows.RowOf(static_cast<int>(WParam) < 0 ? FEdit.Caret() : static_cast<std::size_t>(WParam)));
    case EM_LINEINDEX: {
        const std::size_t Row = static_cast<int>(WParam) < 0 ? FRows.RowOf(FEdit.Caret()) : static_cast<std::size_t>(WParam);
        return Row < FRows.Count() ? static_cast<LRESULT>(FRows.Start(Row)) : -1;
    }
    case EM_LINELENGTH: {
        const std::size_t Row = FRows.RowOf(static_cast<int>(WParam) < 0 ? FEdit.Caret() : static_cast<std::size_t>(WParam));
        return static_cast<LRESULT>(FRows.End(Row) - FRows.Start(Row));
    }
    case EM_POSFROMCHAR: {
        if (WParam > FEdit.Text().size())
            return -1;
        const POINT At = PointOf(static_cast<std::size_t>(WParam));
        return MAKELRESULT(static_cast<WORD>(At.x), static_cast<WORD>(At.y));
    }
    case WM_SETFOCUS:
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
        SetFocus(FWindow);
        FKeys.ForgetColumn();
        MoveCaretTo(LParam, (WParam & MK_SHIFT) != 0);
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
            FDragging = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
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
            return FALSE;
        }
        SetWindowLongPtrW(Window, 0, reinterpret_cast<LONG_PTR>(Box));
    }
    TLongLineBox* Box = BoxOf(Window);
    if (Message == WM_NCDESTROY) {
        SetWindowLongPtrW(Window, 0, 0);
        delete Box;
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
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
    if (!Class)
        return nullptr;
    return CreateWindowExW(ExStyle, LongLineBoxClass, L"", Style, Bounds.left, Bounds.top, Bounds.right - Bounds.left,
                           Bounds.bottom - Bounds.top, Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

bool MayHoldLineLongerThan(HWND Box, std::size_t Limit)
{
    const TLongLineBox* State = BoxOf(Box);
    return State && State->MayHoldLineLongerThan(Limit);
}

void ShowEditMenu(HWND Box, POINT Where)
{
    SetFocus(Box);
    DWORD Start = 0;
    DWORD End = 0;
    SendMessageW(Box, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    const auto Length = static_cast<DWORD>(GetWindowTextLengthW(Box));
    const bool Selected = Start != End;
    auto Flags = [](bool Enabled) { return MF_STRING | (Enabled ? MF_ENABLED : MF_GRAYED); };
    HMENU Menu = CreatePopupMenu();
    if (!Menu)
        return;
    AppendMenuW(Menu, Flags(SendMessageW(Box, EM_CANUNDO, 0, 0) != 0), WM_UNDO, L"&Undo");
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(Menu, Flags(Selected), WM_CUT, L"Cu&t");
    AppendMenuW(Menu, Flags(Selected), WM_COPY, L"&Copy");
    AppendMenuW(Menu, Flags(IsClipboardFormatAvailable(CF_UNICODETEXT) != 0), WM_PASTE, L"&Paste");
    AppendMenuW(Menu, Flags(Selected), WM_CLEAR, L"&Delete");
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(Menu, Flags(Length > 0 && (Start != 0 || End != Length)), EM_SETSEL, L"Select &All");
    if (Where.x == -1 && Where.y == -1) {
        GetCaretPos(&Where);
        ClientToScreen(Box, &Where);
    }
    const auto Chosen = static_cast<UINT>(
        TrackPopupMenu(Menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, Where.x, Where.y, 0, Box, nullptr));
    DestroyMenu(Menu);
    if (Chosen == EM_SETSEL)
        SendMessageW(Box, EM_SETSEL, 0, -1);
    else if (Chosen != 0)
        SendMessageW(Box, Chosen, 0, 0);
}

} // namespace Framework

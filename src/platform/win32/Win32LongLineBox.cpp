#include "platform/win32/Win32LongLineBox.h"

#include <algorithm>
#include <cwctype>
#include <exception>
#include <new>
#include <string>

#include "text/EditedText.h"
#include "platform/win32/Win32BoxAccessible.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32EditMargins.h"
#include "platform/win32/Win32LongLineMessages.h"
#include "platform/win32/Win32RowLayout.h"
#include "platform/win32/Win32EditMenu.h"
#include "text/WrappedRows.h"

namespace Framework {

namespace {

// The state behind one box window, owned by the window.
class TLongLineBox final : public TLongLineView {
public:
    explicit TLongLineBox(HWND Window) : FWindow(Window) {}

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
    std::size_t VisibleRows() const;
    void Layout();
    void UpdateScrollBar();
    const TShapedRow& Shaped(std::size_t Row);
    void SetFont(HFONT Font, bool Redraw);
    TEditMargins FontMargins() const;
    void PlaceCaret();
    void Select(std::size_t Anchor, std::size_t Caret);
    void MoveCaret(std::size_t Caret, bool Extend);
    void Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable, bool Typing);
    void ReplaceSelection(std::wstring_view With, bool Undoable, bool Typing)
    {
        Replace(SelStart(), SelEnd(), With, Undoable, Typing);
    }
    // Shows what changed in the text, and tells the parent.
    void Changed();
    bool Undo();
    void Copy();
    void KeyDown(WPARAM Key);
    void Char(wchar_t C);
    void Paint();
    void Notify(WORD Code);

    HWND FWindow;
    TEditedText FEdit;
    HFONT FFont = nullptr;
    int FRowHeight = 13;
    TWrappedRows FRows;
    TRowLayouts FLayouts;
    TEditMargins FMargins;
    // The EDIT's "average character width", its narrowest format rectangle.
    int FCharWidth = 1;
    TEditFlags FFlags{false, static_cast<UINT>(-1)};
    std::size_t FTop = 0;
    // Where Up and Down keep the caret, across rows of other lengths.
    int FWantedX = -1;
    bool FDragging = false;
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
        if (Format.bottom - Format.top >= FRowHeight + 2) {
            ++Format.top;
            --Format.bottom;
        }
    }
    Format.left += FMargins.Left;
    Format.right -= FMargins.Right;
    Format.right = std::max(Format.right, Format.left + FCharWidth);
    const LONG Rows = std::max<LONG>(1, (Format.bottom - Format.top) / FRowHeight);
    Format.bottom = std::min(Format.top + Rows * FRowHeight, Client.bottom);
    return Format;
}

std::size_t TLongLineBox::VisibleRows() const
{
    const RECT Format = FormatRect();
    return static_cast<std::size_t>(std::max<LONG>(1, (Format.bottom - Format.top) / FRowHeight));
}

const TShapedRow& TLongLineBox::Shaped(std::size_t Row)
{
    const std::size_t Start = FRows.Start(Row);
    return FLayouts.Row(Row, std::wstring_view(FEdit.Text()).substr(Start, FRows.End(Row) - Start));
}

void TLongLineBox::Layout()
{
    const RECT Format = FormatRect();
    // A row ends short of the rectangle's edge by the caret's pixel, as the EDIT's do.
    // FIXME: the EDIT breaks where Uniscribe allows (between ideographs too)
    // and measures shaped runs; these rows break at spaces by units' widths.
    FRows.Wrap(FEdit.Text(), Format.right - Format.left - 1, [&](wchar_t C) { return FLayouts.UnitWidth(C); });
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
    const RECT Format = FormatRect();
    const int X = Format.left + Shaped(Row).XOf(std::min(Position, FRows.End(Row)) - FRows.Start(Row));
    const auto Y = (static_cast<long long>(Row) - static_cast<long long>(FTop)) * FRowHeight + Format.top;
    return {X, static_cast<LONG>(std::clamp<long long>(Y, -32768, 32767))};
}

std::size_t TLongLineBox::PositionAt(int X, int Y)
{
    const RECT Format = FormatRect();
    // Above the box, the row above the top, for a drag that scrolls up.
    const long long Wanted = static_cast<long long>(FTop) + (Y < 0 ? -1 : (Y - Format.top) / FRowHeight);
    const auto Row = static_cast<std::size_t>(std::clamp<long long>(Wanted, 0, static_cast<long long>(FRows.Count()) - 1));
    return FRows.Start(Row) + Shaped(Row).OffsetAt(X - Format.left);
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
    const std::size_t Row = FRows.RowOf(FEdit.Caret());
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
    const POINT At = PointOf(FEdit.Caret());
    SetCaretPos(At.x, At.y);
    // Windows announces its caret's moves itself, Wine does not; a screen
    // reader takes the second word of one move as the same.
    NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, FWindow, OBJID_CARET, CHILDID_SELF);
}

void TLongLineBox::Select(std::size_t Anchor, std::size_t Caret)
{
    FEdit.Select(Anchor, Caret);
    InvalidateRect(FWindow, nullptr, FALSE);
    PlaceCaret();
}

void TLongLineBox::MoveCaret(std::size_t Caret, bool Extend)
{
    Select(Extend ? FEdit.Anchor() : Caret, Caret);
    ScrollToCaret();
}

void TLongLineBox::Notify(WORD Code)
{
    SendMessageW(GetParent(FWindow), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(FWindow), Code),
                 reinterpret_cast<LPARAM>(FWindow));
}

void TLongLineBox::Changed()
{
    FWantedX = -1;
    FFlags.Modified = true;
    Layout();
    InvalidateRect(FWindow, nullptr, FALSE);
    ScrollToCaret();
    PlaceCaret();
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, FWindow, OBJID_CLIENT, CHILDID_SELF);
    Notify(EN_CHANGE);
}

void TLongLineBox::Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable, bool Typing)
{
    if (FEdit.Replace(From, To, With, Undoable, Typing))
        Changed();
}

bool TLongLineBox::Undo()
{
    if (!FEdit.Undo())
        return false;
    Changed();
    return true;
}

void TLongLineBox::Copy()
{
    if (FEdit.HasSelection())
        WriteClipboardText(FWindow, std::wstring_view(FEdit.Text()).substr(SelStart(), SelEnd() - SelStart()));
}

void TLongLineBox::KeyDown(WPARAM Key)
{
    const bool Shift = GetKeyState(VK_SHIFT) < 0;
    const bool Control = GetKeyState(VK_CONTROL) < 0;
    const std::size_t Row = FRows.RowOf(FEdit.Caret());
    auto Vertical = [&](long long Rows) {
        if (FWantedX < 0)
            FWantedX = PointOf(FEdit.Caret()).x;
        const auto Target = std::clamp<long long>(static_cast<long long>(Row) + Rows, 0,
                                                  static_cast<long long>(FRows.Count()) - 1);
        // PositionAt reads rows from the top in view; a target out of view is measured from there.
        const std::size_t Saved = FTop;
        FTop = static_cast<std::size_t>(Target);
        const std::size_t Position = PositionAt(FWantedX, 0);
        FTop = Saved;
        const int Wanted = FWantedX;
        MoveCaret(Position, Shift);
        FWantedX = Wanted;
    };
    switch (Key) {
    case VK_LEFT:
        FWantedX = -1;
        if (!Shift && FEdit.HasSelection())
            MoveCaret(SelStart(), false);
        else
            MoveCaret(Control ? FEdit.WordLeft(FEdit.Caret()) : FEdit.Previous(FEdit.Caret()), Shift);
        break;
    case VK_RIGHT:
        FWantedX = -1;
        if (!Shift && FEdit.HasSelection())
            MoveCaret(SelEnd(), false);
        else
            MoveCaret(Control ? FEdit.WordRight(FEdit.Caret()) : FEdit.Next(FEdit.Caret()), Shift);
        break;
    case VK_UP:
        Vertical(-1);
        break;
    case VK_DOWN:
        Vertical(1);
        break;
    case VK_PRIOR:
        Vertical(-static_cast<long long>(VisibleRows()));
        break;
    case VK_NEXT:
        Vertical(static_cast<long long>(VisibleRows()));
        break;
    case VK_HOME:
        FWantedX = -1;
        MoveCaret(Control ? 0 : FRows.Start(Row), Shift);
        break;
    case VK_END: {
        FWantedX = -1;
        // A wrapped row ends before the space it broke at, where its caret shows.
        std::size_t End = FRows.End(Row);
        if (Row + 1 < FRows.Count() && FRows.Start(Row + 1) == End && End > FRows.Start(Row))
            --End;
        MoveCaret(Control ? FEdit.Text().size() : End, Shift);
        break;
    }
    case VK_DELETE:
        if (Shift) {
            SendMessageW(FWindow, WM_CUT, 0, 0);
        } else if (FEdit.HasSelection()) {
            ReplaceSelection({}, true, false);
        } else {
            Replace(FEdit.Caret(), FEdit.Next(FEdit.Caret()), {}, true, false);
        }
        break;
    case VK_INSERT:
        if (Control && !Shift)
            Copy();
        else if (Shift && !Control)
            SendMessageW(FWindow, WM_PASTE, 0, 0);
        break;
    default:
        break;
    }
}

void TLongLineBox::Char(wchar_t C)
{
    switch (C) {
    case 0x01: // Ctrl+A
        Select(0, FEdit.Text().size());
        return;
    case 0x03: // Ctrl+C
        Copy();
        return;
    case 0x16: // Ctrl+V
        SendMessageW(FWindow, WM_PASTE, 0, 0);
        return;
    case 0x18: // Ctrl+X
        SendMessageW(FWindow, WM_CUT, 0, 0);
        return;
    case 0x1A: // Ctrl+Z
        SendMessageW(FWindow, WM_UNDO, 0, 0);
        return;
    case L'\b':
        if (FEdit.HasSelection())
            ReplaceSelection({}, true, false);
        else
            Replace(FEdit.Previous(FEdit.Caret()), FEdit.Caret(), {}, true, false);
        return;
    case L'\r':
        ReplaceSelection(L"\r\n", true, true);
        return;
    default:
        break;
    }
    if (C == L'\t' || C >= 0x20)
        ReplaceSelection(std::wstring_view(&C, 1), true, true);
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
    SetBkMode(Dc, TRANSPARENT);
    // Rows are drawn off the screen where they were shaped, then copied.
    const SIZE Size{Client.right - Client.left, Client.bottom - Client.top};
    HDC Canvas = FLayouts.Canvas(Dc, Size);
    if (!Canvas) {
        FillRect(Dc, &Client, Brush);
        EndPaint(FWindow, &Paint);
        return;
    }
    FillRect(Canvas, &Paint.rcPaint, Brush);
    const RECT Format = FormatRect();
    const LONG PaintTop = std::max<LONG>(0, Paint.rcPaint.top - Format.top);
    const LONG PaintBottom = std::max<LONG>(0, Paint.rcPaint.bottom - Format.top);
    const std::size_t First = FTop + static_cast<std::size_t>(PaintTop / FRowHeight);
    const std::size_t Last = std::min(FRows.Count(), FTop + static_cast<std::size_t>(PaintBottom / FRowHeight) + 1);
    for (std::size_t Row = First; Row < Last; ++Row) {
        const std::size_t Start = FRows.Start(Row);
        const std::size_t End = FRows.End(Row);
        const int Y = Format.top + static_cast<int>(Row - FTop) * FRowHeight;
        const std::size_t From = std::clamp(SelStart(), Start, End) - Start;
        const std::size_t To = std::clamp(SelEnd(), Start, End) - Start;
        Shaped(Row).Draw(Format.left, Y, From, To);
    }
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
    FFont = Font;
    FLayouts.SetFont(Font);
    TFontDc Dc(FWindow, FFont);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Dc.Get(), &Metrics);
    FRowHeight = std::max<LONG>(1, Metrics.tmHeight);
    FCharWidth = std::max<LONG>(1, Metrics.tmAveCharWidth);
    // The EDIT takes its margins from each font it is given.
    FMargins = FontMargins();
    Layout();
    if (Redraw)
        InvalidateRect(FWindow, nullptr, FALSE);
}

LRESULT TLongLineBox::Handle(UINT Message, WPARAM WParam, LPARAM LParam)
{
    LRESULT Answer = 0;
    if (AnswerEditMessage(*this, FFlags, Message, WParam, LParam, Answer))
        return Answer;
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
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(WParam), LOWORD(LParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FFont);
    case EM_SETMARGINS: {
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
        FEdit.SetText(LParam ? reinterpret_cast<const wchar_t*>(LParam) : L"");
        FTop = 0;
        FFlags.Modified = false;
        Layout();
        InvalidateRect(FWindow, nullptr, FALSE);
        PlaceCaret();
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, FWindow, OBJID_CLIENT, CHILDID_SELF);
        return TRUE;
    case EM_REPLACESEL:
        ReplaceSelection(LParam ? reinterpret_cast<const wchar_t*>(LParam) : L"", WParam != 0, false);
        return 0;
    case EM_SCROLLCARET:
        ScrollToCaret();
        return TRUE;
    case WM_PASTE:
        ReplaceSelection(ReadClipboardText(FWindow), true, false);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Copy();
        ReplaceSelection({}, true, false);
        return 0;
    case WM_CLEAR:
        ReplaceSelection({}, true, false);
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
        if (static_cast<LONG>(LParam) == OBJID_CLIENT)
            return AnswerGetObject(FWindow, WParam, LParam);
        return DefWindowProcW(FWindow, Message, WParam, LParam);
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
        Char(static_cast<wchar_t>(WParam));
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(FWindow);
        const std::size_t At = PositionAt(static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam)));
        FWantedX = -1;
        MoveCaret(At, (WParam & MK_SHIFT) != 0);
        SetCapture(FWindow);
        FDragging = true;
        return 0;
    }
    case WM_MOUSEMOVE:
        if (FDragging)
            MoveCaret(PositionAt(static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))), true);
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
        Select(FEdit.WordLeft(At < FEdit.Text().size() && !std::iswspace(static_cast<std::wint_t>(FEdit.Text()[At])) ? At + 1 : At), FEdit.WordRight(At));
        return 0;
    }
    case WM_CONTEXTMENU:
        ShowEditMenu(FWindow, {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))});
        return 0;
    case WM_MOUSEWHEEL: {
        const int Notches = GET_WHEEL_DELTA_WPARAM(WParam) / WHEEL_DELTA;
        const long long Target = static_cast<long long>(FTop) - 3LL * Notches;
        ScrollTo(static_cast<std::size_t>(std::max<long long>(0, Target)));
        return 0;
    }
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
        auto* Box = new (std::nothrow) TLongLineBox(Window);
        if (!Box)
            return FALSE;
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
    const TEditMenuNames& Names = EditMenuNames();
    AppendMenuW(Menu, Flags(SendMessageW(Box, EM_CANUNDO, 0, 0) != 0), WM_UNDO, Names.Undo.c_str());
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(Menu, Flags(Selected), WM_CUT, Names.Cut.c_str());
    AppendMenuW(Menu, Flags(Selected), WM_COPY, Names.Copy.c_str());
    AppendMenuW(Menu, Flags(IsClipboardFormatAvailable(CF_UNICODETEXT) != 0), WM_PASTE, Names.Paste.c_str());
    AppendMenuW(Menu, Flags(Selected), WM_CLEAR, Names.Delete.c_str());
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(Menu, Flags(Length > 0 && (Start != 0 || End != Length)), EM_SETSEL, Names.SelectAll.c_str());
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

#include "platform/win32/Win32Memo.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "framework/Exception.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32LongLineBox.h"
#include "platform/win32/Win32Text.h"
#include "text/LineBreaks.h"
#include "text/WrappedRows.h"

namespace Framework {

TWin32Memo::TWin32Memo(TEventHub& Hub, TWin32Accessibility& Accessibility, TWin32Fonts& Fonts, HWND Parent,
                       const TMemoStyle& Style)
    : TWin32Control(Hub, Accessibility, Fonts), FStyle(Style)
{
    HWND Box = MakeBox(false, Parent, WindowStyle(), RECT{});
    if (!Box)
        ThrowLastError("Cannot create a text box");
    Adopt(Box);
}

DWORD TWin32Memo::WindowStyle() const
{
    DWORD Style = WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
    if (FStyle.ScrollBars == TScrollStyle::ssVertical || FStyle.ScrollBars == TScrollStyle::ssBoth)
        Style |= WS_VSCROLL;
    if (FStyle.ScrollBars == TScrollStyle::ssHorizontal || FStyle.ScrollBars == TScrollStyle::ssBoth)
        Style |= WS_HSCROLL;
    // An EDIT wraps its lines unless it scrolls sideways.
    if (!FStyle.WordWrap)
        Style |= ES_AUTOHSCROLL;
    return Style;
}

HWND TWin32Memo::MakeBox(bool LongLines, HWND Parent, DWORD Style, const RECT& Bounds) const
{
    if (LongLines)
        return CreateLongLineBox(Style, WS_EX_CLIENTEDGE, Bounds, Parent);
    HWND Box =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", Style, Bounds.left, Bounds.top, Bounds.right - Bounds.left,
                        Bounds.bottom - Bounds.top, Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    // An EDIT holds 32767 characters unless told otherwise.
    if (Box)
        SendMessageW(Box, EM_SETLIMITTEXT, 0, 0);
    return Box;
}

void TWin32Memo::Remake(bool LongLines, bool KeepText)
{
    HWND Old = Handle();
    HWND Parent = GetParent(Old);
    RECT Bounds{};
    GetWindowRect(Old, &Bounds);
    MapWindowPoints(nullptr, Parent, reinterpret_cast<POINT*>(&Bounds), 2);
    // Shown, enabled and a tab stop as the old one was.
    constexpr DWORD Kept = WS_VISIBLE | WS_DISABLED | WS_TABSTOP;
    const DWORD Style = (WindowStyle() & ~Kept) | (static_cast<DWORD>(GetWindowLongW(Old, GWL_STYLE)) & Kept);
    DWORD SelStart = 0;
    DWORD SelEnd = 0;
    SendMessageW(Old, EM_GETSEL, reinterpret_cast<WPARAM>(&SelStart), reinterpret_cast<LPARAM>(&SelEnd));

    // Everything that can fail comes first, with the old box untouched.
    TWindowHandle New(MakeBox(LongLines, Parent, Style, Bounds));
    if (!New)
        ThrowLastError("Cannot create a text box");
    if (FFont)
        SendMessageW(New.get(), WM_SETFONT, reinterpret_cast<WPARAM>(FFont.get()), FALSE);
    if (KeepText && !SendMessageW(New.get(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideText().c_str())))
        throw Exception("Cannot move the text to a new text box");

    FLongLines = LongLines;
    if (KeepText) {
        // The caret and selection where they were, in view.
        SendMessageW(New.get(), EM_SETSEL, SelStart, SelEnd);
        SendMessageW(New.get(), EM_SCROLLCARET, 0, 0);
    }
    // Same place in the tab order.
    SetWindowPos(New.get(), Old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (GetFocus() == Old)
        ::SetFocus(New.get());
    // Keys typed into the old box, or posted to it with or without the
    // focus, and not handled yet go to the new one, in the order they came.
    std::vector<MSG> Keys;
    MSG Key;
    while (PeekMessageW(&Key, Old, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        Keys.push_back(Key);
    for (const MSG& Each : Keys)
        PostMessageW(New.get(), Each.message, Each.wParam, Each.lParam);
    Adopt(New.release());
    FCheckPosted = false;
    ++FTextRevision;
}

void TWin32Memo::FitBoxTo(bool LongLines, bool KeepText)
{
    // A box that does not wrap keeps its long lines in an EDIT, scrolled sideways.
    LongLines = LongLines && FStyle.WordWrap;
    if (Handle() && LongLines != FLongLines)
        Remake(LongLines, KeepText);
}

bool TWin32Memo::TryFitBoxTo(bool LongLines, bool KeepText) noexcept
{
    bool Done = false;
    FHub.Dispatch([&] {
        FitBoxTo(LongLines, KeepText);
        Done = true;
    });
    return Done;
}

void TWin32Memo::SetStyle(const TMemoStyle& Style)
{
    const bool Remade = Style.ScrollBars != FStyle.ScrollBars || Style.WordWrap != FStyle.WordWrap;
    const TMemoStyle Previous = std::exchange(FStyle, Style);
    // Without a window (gone with its parent) there is nothing to remake.
    if (!Remade || !Handle())
        return;
    try {
        Remake(FStyle.WordWrap && HasLineLongerThan(WideText(), LongestWrappedLine), true);
    } catch (...) {
        FStyle = Previous;
        throw;
    }
}

bool TWin32Memo::WouldHoldLongLine(std::wstring_view Inserted) const
{
    DWORD Start = 0;
    DWORD End = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return WouldHoldLongLine(Inserted, Start, End);
}

bool TWin32Memo::WouldHoldLongLine(std::wstring_view Inserted, std::size_t Start, std::size_t End) const
{
    const auto Length = static_cast<std::size_t>(GetWindowTextLengthW(Handle()));
    if (Length + Inserted.size() <= LongestWrappedLine)
        return false;
    if (HasLineLongerThan(Inserted, LongestWrappedLine))
        return true;
    // The lines the insertion lands on: what stays of them before and after it.
    const std::wstring Text = WideText();
    const std::wstring_view Whole(Text);
    Start = std::min(Start, Whole.size());
    End = std::min(std::max(Start, End), Whole.size());
    const std::size_t From = LineStart(Whole, Start);
    std::wstring Landing(Whole.substr(From, Start - From));
    Landing += Inserted;
    Landing += Whole.substr(End, LineEnd(Whole, End) - End);
    return HasLineLongerThan(Landing, LongestWrappedLine);
}

bool TWin32Memo::AppendWouldHoldLongLine(std::wstring_view Added, std::size_t Length) const
{
    if (Length + Added.size() <= LongestWrappedLine)
        return false;
    if (HasLineLongerThan(Added, LongestWrappedLine))
        return true;
    // Only Added's first line lands on the box's last one: nothing lands
    // when Added starts with a line break, as lines added after a line the
    // user left open do, and nothing of the box's when its last line is
    // ended, which leaves an empty last row. Else the text is read.
    if (LineEnd(Added, 0) == 0 || SendMessageW(Handle(), EM_LINELENGTH, Length, 0) == 0)
        return false;
    return WouldHoldLongLine(Added, Length, Length);
}

std::wstring TWin32Memo::WideText() const
{
    const int Length = GetWindowTextLengthW(Handle());
    std::wstring Text(static_cast<std::size_t>(Length) + 1, L'\0');
    const int Copied = GetWindowTextW(Handle(), Text.data(), Length + 1);
    Text.resize(static_cast<std::size_t>(std::max(Copied, 0)));
    return Text;
}

std::string TWin32Memo::Text() const
{
    return Handle() ? ToUtf8(WideText()) : std::string();
}

// An EDIT keeps its line breaks as CR LF, and so does the own box.
std::size_t TWin32Memo::TextLength() const
{
    return Handle() ? static_cast<std::size_t>(GetWindowTextLengthW(Handle())) : 0;
}

void TWin32Memo::SetText(std::string_view Text)
{
    if (!Handle())
        return;
    const std::wstring Wide = ToWide(Text);
    // The new box starts empty: the old text need not be laid out again.
    FitBoxTo(HasLineLongerThan(Wide, LongestWrappedLine), false);
    SetWindowTextW(Handle(), Wide.c_str());
    ++FTextRevision;
}

void TWin32Memo::AppendText(std::string_view Text)
{
    if (!Handle())
        return;
    const std::wstring Added = ToWide(Text);
    const auto Length = static_cast<std::size_t>(GetWindowTextLengthW(Handle()));
    if (!FLongLines && AppendWouldHoldLongLine(Added, Length))
        FitBoxTo(true, true);
    // The user's caret and selection stay where they were.
    DWORD Start = 0;
    DWORD End = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(Length), static_cast<LPARAM>(Length));
    SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Added.c_str()));
    SendMessageW(Handle(), EM_SETSEL, Start, End);
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
    ++FTextRevision;
}

// A box gone with its window shows no text, and never will again.
std::uint64_t TWin32Memo::TextRevision() const
{
    return Handle() ? FTextRevision : std::numeric_limits<std::uint64_t>::max();
}

namespace {

// Asks a memo to look at its lines again once the box has finished what it
// is doing: a box must not be replaced inside one of its own messages.
constexpr UINT CheckLinesMessage = WM_APP + 0x2A;

} // namespace

// Whatever changes the text (keys, paste, cut, undo, EM_REPLACESEL) ends
// with EN_CHANGE, except WM_SETTEXT, which Intercept sees.
void TWin32Memo::Notify(WORD Code)
{
    if (Code == EN_CHANGE)
        ++FTextRevision;
    // Wine's EDIT tells a screen reader of no change, Windows' does: a
    // second word of the same change is taken as one. The own box tells its own.
    if (Code == EN_CHANGE && !FLongLines && Handle())
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
    if (Code != EN_CHANGE || FCheckPosted || !FStyle.WordWrap || !Handle())
        return;
    FCheckPosted = PostMessageW(Handle(), CheckLinesMessage, 0, 0) != FALSE;
}

bool TWin32Memo::Intercept(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result)
{
    // An EDIT of several lines tells of no WM_SETTEXT, from this program or another.
    if (Message == WM_SETTEXT)
        ++FTextRevision;
    // Sends the message on to the box made for it.
    auto Resend = [&] {
        Result = SendMessageW(Handle(), Message, WParam, LParam);
        return true;
    };
    switch (Message) {
    case CheckLinesMessage:
        FCheckPosted = false;
        // The own box stays while an undo could bring a long line back, as
        // it would after Ctrl+A and Delete.
        TryFitBoxTo(FLongLines ? MayHoldLineLongerThan(Handle(), LongestWrappedLine)
                               : HasLineLongerThan(WideText(), LongestWrappedLine),
                    true);
        Result = 0;
        return true;
    case WM_SETTEXT: {
        const bool LongLines = FStyle.WordWrap && LParam
            && HasLineLongerThan(reinterpret_cast<const wchar_t*>(LParam), LongestWrappedLine);
        if (LongLines == FLongLines)
            return false;
        if (!TryFitBoxTo(LongLines, false)) {
            Result = FALSE;
            return true;
        }
        return Resend();
    }
    case WM_PASTE:
    case EM_REPLACESEL: {
        if (FLongLines || !FStyle.WordWrap)
            return false;
        const std::wstring Inserted = Message == WM_PASTE ? ReadClipboardText(Handle()).value_or(std::wstring())
            : LParam                                      ? std::wstring(reinterpret_cast<const wchar_t*>(LParam))
                                                          : std::wstring();
        if (!WouldHoldLongLine(Inserted))
            return false;
        // Nothing is inserted when the box for it cannot be made: the EDIT
        // would hold the window for minutes.
        if (!TryFitBoxTo(true, true)) {
            Result = 0;
            return true;
        }
        return Resend();
    }
    case WM_CHAR: {
        // Characters are looked at as they arrive: a check posted after a
        // flood of them would come once the EDIT had laid the long line out
        // again for every one. Those queued behind this one go in with it,
        // as one replacement, so that a box lays its text out once for them.
        const auto Printable = [](WPARAM Char) { return Char >= L' ' || Char == L'\t'; };
        if (!FStyle.WordWrap || !Printable(WParam))
            return false;
        std::wstring Queued(1, static_cast<wchar_t>(WParam));
        MSG Next;
        while (PeekMessageW(&Next, Handle(), WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD)
               && Next.message == WM_CHAR && Printable(Next.wParam)
               && PeekMessageW(&Next, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD))
            Queued += static_cast<wchar_t>(Next.wParam);
        if (!Handle())
            return true;
        if (Queued.size() == 1 && (FLongLines || !WouldHoldLongLine(Queued)))
            return false;
        // EM_REPLACESEL makes the own box first when the line would be long.
        Result = 0;
        SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Queued.c_str()));
        return true;
    }
    case WM_CONTEXTMENU:
        // The EDIT's own menu, in the user's language, pastes without a
        // WM_PASTE: when its Paste would make a long line, the own box takes
        // the text first and shows its menu. (A clipboard changed while the
        // menu is open is left to the check after the change.)
        if (FLongLines || !FStyle.WordWrap)
            return false;
        if (!WouldHoldLongLine(ReadClipboardText(Handle()).value_or(std::wstring())))
            return false;
        if (!TryFitBoxTo(true, true)) {
            // The own menu's Paste goes through WM_PASTE, which pastes nothing then.
            ShowEditMenu(Handle(), {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))});
            Result = 0;
            return true;
        }
        return Resend();
    default:
        return false;
    }
}

TKeyTaker TWin32Memo::KeyTaker() const
{
    TKeyTaker Taker;
    Taker.Kind = TKeyTakerKind::TextBox;
    Taker.WantsTab = FStyle.WantTabs;
    Taker.WantsReturn = FStyle.WantReturns;
    return Taker;
}

} // namespace Framework

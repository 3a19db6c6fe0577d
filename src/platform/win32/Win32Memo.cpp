#include "platform/win32/Win32Memo.h"

#include <cwchar>

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Text.h"

namespace Framework {

TWin32Memo::TWin32Memo(TEventHub& Hub, TWin32Accessibility& Accessibility, TWin32Fonts& Fonts, HWND Parent,
                       const TMemoStyle& Style)
    : TWin32Control(Hub, Accessibility, Fonts), FParent(Parent), FStyle(Style)
{
    Recreate();
}

DWORD TWin32Memo::WindowStyle() const
{
    DWORD Style = WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
    if (FStyle.ScrollBars == TScrollStyle::ssVertical || FStyle.ScrollBars == TScrollStyle::ssBoth)
        Style |= WS_VSCROLL;
    if (FStyle.ScrollBars == TScrollStyle::ssHorizontal || FStyle.ScrollBars == TScrollStyle::ssBoth)
        Style |= WS_HSCROLL;
    // An EDIT wraps its lines unless it scrolls sideways.
    if (!Wraps())
        Style |= ES_AUTOHSCROLL;
    return Style;
}

void TWin32Memo::Recreate()
{
    HWND Old = Handle();
    RECT Bounds{};
    std::wstring Text;
    DWORD Style = WindowStyle();
    DWORD SelStart = 0;
    DWORD SelEnd = 0;
    if (Old) {
        SendMessageW(Old, EM_GETSEL, reinterpret_cast<WPARAM>(&SelStart), reinterpret_cast<LPARAM>(&SelEnd));
        GetWindowRect(Old, &Bounds);
        MapWindowPoints(nullptr, FParent, reinterpret_cast<POINT*>(&Bounds), 2);
        Text = WideText();
        // Shown, enabled and a tab stop as the old one was.
        constexpr DWORD Kept = WS_VISIBLE | WS_DISABLED | WS_TABSTOP;
        Style = (Style & ~Kept) | (static_cast<DWORD>(GetWindowLongW(Old, GWL_STYLE)) & Kept);
    }
    HWND New = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Text.c_str(), Style, Bounds.left, Bounds.top,
                               Bounds.right - Bounds.left, Bounds.bottom - Bounds.top, FParent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // The old box, if any, stays as it was.
    if (!New)
        ThrowLastError("Cannot create a text box");
    // An EDIT holds 32767 characters unless told otherwise.
    SendMessageW(New, EM_SETLIMITTEXT, 0, 0);
    if (Old) {
        // The caret and selection where they were, in view.
        SendMessageW(New, EM_SETSEL, SelStart, SelEnd);
        SendMessageW(New, EM_SCROLLCARET, 0, 0);
        // Same place in the tab order.
        SetWindowPos(New, Old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (GetFocus() == Old)
            ::SetFocus(New);
    }
    Adopt(New);
}

void TWin32Memo::SetStyle(const TMemoStyle& Style)
{
    const bool Remake = Style.ScrollBars != FStyle.ScrollBars || Style.WordWrap != FStyle.WordWrap;
    FStyle = Style;
    // Without a window (gone with its parent) there is nothing to remake.
    if (Remake && Handle())
        Recreate();
}

namespace {

bool HasLineLongerThan(std::wstring_view Text, std::size_t Limit)
{
    std::size_t Run = 0;
    for (wchar_t C : Text) {
        Run = C == L'\r' || C == L'\n' ? 0 : Run + 1;
        if (Run > Limit)
            return true;
    }
    return false;
}

// The clipboard's text, or nothing when it holds none.
std::wstring ClipboardText(HWND Owner)
{
    std::wstring Text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(Owner))
        return Text;
    if (HANDLE Data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* Chars = static_cast<const wchar_t*>(GlobalLock(Data))) {
            Text.assign(Chars, wcsnlen(Chars, GlobalSize(Data) / sizeof(wchar_t)));
            GlobalUnlock(Data);
        }
    }
    CloseClipboard();
    return Text;
}

} // namespace

void TWin32Memo::FitWrapTo(bool LongLines)
{
    if (LongLines == FLongLines)
        return;
    const bool Wrapped = Wraps();
    FLongLines = LongLines;
    if (Wraps() != Wrapped)
        Recreate();
}

bool TWin32Memo::PasteLongLines() const
{
    return HasLineLongerThan(ClipboardText(Handle()), LongestWrappedLine);
}

std::wstring TWin32Memo::WideText() const
{
    const int Length = GetWindowTextLengthW(Handle());
    std::wstring Text(static_cast<std::size_t>(Length) + 1, L'\0');
    const int Copied = GetWindowTextW(Handle(), Text.data(), Length + 1);
    Text.resize(static_cast<std::size_t>(Copied));
    return Text;
}

std::string TWin32Memo::Text() const
{
    return ToUtf8(WideText());
}

void TWin32Memo::SetText(std::string_view Text)
{
    const std::wstring Wide = ToWide(Text);
    // Emptied first, so that a box made anew for the wrapping starts empty.
    if (HasLineLongerThan(Wide, LongestWrappedLine) != FLongLines) {
        SetWindowTextW(Handle(), L"");
        FitWrapTo(!FLongLines);
    }
    SetWindowTextW(Handle(), Wide.c_str());
}

void TWin32Memo::AppendText(std::string_view Text)
{
    const std::wstring Added = ToWide(Text);
    if (!FLongLines && HasLineLongerThan(Added, LongestWrappedLine))
        FitWrapTo(true);
    const int Length = GetWindowTextLengthW(Handle());
    // The user's caret and selection stay where they were.
    DWORD Start = 0;
    DWORD End = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(Length), static_cast<LPARAM>(Length));
    SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Added.c_str()));
    SendMessageW(Handle(), EM_SETSEL, Start, End);
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

bool TWin32Memo::PreviewKey(const MSG& Message)
{
    if (Message.message != WM_KEYDOWN)
        return false;
    const bool Control = GetKeyState(VK_CONTROL) < 0;
    const bool Alt = GetKeyState(VK_MENU) < 0;
    if (Message.wParam == 'A' && Control && !Alt) {
        SendMessageW(Handle(), EM_SETSEL, 0, -1);
        return true;
    }
    // A paste with a long line stops the wrapping before the box lays the
    // line out; the paste then goes to the box made for it.
    const bool Shift = GetKeyState(VK_SHIFT) < 0;
    const bool Paste = (Message.wParam == 'V' && Control && !Alt && !Shift)
        || (Message.wParam == VK_INSERT && Shift && !Control && !Alt);
    if (Paste && Wraps() && PasteLongLines()) {
        FitWrapTo(true);
        SendMessageW(Handle(), WM_PASTE, 0, 0);
        return true;
    }
    // Enter is left to the window when the memo does not take it.
    return Message.wParam == VK_RETURN && !FStyle.WantReturns;
}

} // namespace Framework

#include "platform/win32/Win32Memo.h"

#include "platform/win32/Win32Text.h"

TWin32Memo::TWin32Memo(TWin32EventHub& Hub, TWin32Accessibility& Accessibility, HWND Parent)
    : TWin32Control(Hub, Accessibility), FParent(Parent)
{
    Recreate();
}

DWORD TWin32Memo::Style() const
{
    DWORD Style = WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
    if (FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth)
        Style |= WS_VSCROLL;
    if (FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth)
        Style |= WS_HSCROLL;
    // An EDIT wraps its lines unless it scrolls sideways.
    if (!FWordWrap)
        Style |= ES_AUTOHSCROLL;
    return Style;
}

void TWin32Memo::Recreate()
{
    HWND Old = Handle();
    RECT Bounds{};
    std::wstring Text;
    DWORD Visible = 0;
    if (Old) {
        GetWindowRect(Old, &Bounds);
        MapWindowPoints(nullptr, FParent, reinterpret_cast<POINT*>(&Bounds), 2);
        Text = WideText();
        Visible = GetWindowLongW(Old, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED);
    }
    HWND New = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Text.c_str(), Style() | Visible, Bounds.left, Bounds.top,
                               Bounds.right - Bounds.left, Bounds.bottom - Bounds.top, FParent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // An EDIT holds 32767 characters unless told otherwise.
    SendMessageW(New, EM_SETLIMITTEXT, 0, 0);
    if (Old) {
        // Same place in the tab order.
        SetWindowPos(New, Old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (GetFocus() == Old)
            ::SetFocus(New);
    }
    Adopt(New);
}

void TWin32Memo::SetScrollBars(TScrollStyle ScrollBars)
{
    if (ScrollBars == FScrollBars)
        return;
    FScrollBars = ScrollBars;
    Recreate();
}

void TWin32Memo::SetWordWrap(bool WordWrap)
{
    if (WordWrap == FWordWrap)
        return;
    FWordWrap = WordWrap;
    Recreate();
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

int TWin32Memo::LineCount() const
{
    // Lines as the text holds them, not as the box wraps them on screen.
    const std::wstring Text = WideText();
    int Breaks = 0;
    for (std::size_t At = Text.find(L"\r\n"); At != std::wstring::npos; At = Text.find(L"\r\n", At + 2))
        ++Breaks;
    return Text.empty() || Text.ends_with(L"\r\n") ? Breaks : Breaks + 1;
}

void TWin32Memo::SetText(std::string_view Text)
{
    SetWindowTextW(Handle(), WithCrLf(ToWide(Text)).c_str());
}

void TWin32Memo::AppendLine(std::string_view Line)
{
    const int Length = GetWindowTextLengthW(Handle());
    std::wstring Added;
    if (Length > 0 && !WideText().ends_with(L"\r\n"))
        Added = L"\r\n";
    Added += WithCrLf(ToWide(Line));
    Added += L"\r\n";
    // The user's caret and selection stay where they were, as they do when
    // the text is replaced: at the start, after a click's listing.
    DWORD Start = 0;
    DWORD End = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(Length), static_cast<LPARAM>(Length));
    // Not undoable: a click's listing replaces the text wholesale anyway.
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
    // Enter is left to the window when the memo does not take it.
    return Message.wParam == VK_RETURN && !FWantReturns;
}

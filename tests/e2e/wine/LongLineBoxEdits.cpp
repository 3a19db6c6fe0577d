// The long-line box edits as the system's EDIT does, checked from inside:
// keys step over whole characters by Uniscribe's stops, End and a click
// past a wrapped row's end leave the caret on that row, a double click
// takes one word of a line of ideographs, undo brings back what was
// deleted before typing, a change that cannot be undone forgets the undo,
// a paste with no text changes nothing, the wheel counts partial turns, and
// a box whose tables do not fit in memory is not made. Prints one line per
// failed check and exits with 1 if any failed; run under Wine by the
// Windows test stage.

#include "platform/win32/Win32Api.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "InsideChecks.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32LongLineBox.h"
#include "platform/win32/Win32Memo.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;
using namespace InsideChecks;

namespace {

// While set, allocations of a quarter megabyte and more fail, as when memory runs out.
bool RefuseLargeAllocations = false;

} // namespace

void* operator new(std::size_t Size)
{
    void* Memory = RefuseLargeAllocations && Size >= 256 * 1024 ? nullptr : std::malloc(Size ? Size : 1);
    if (!Memory)
        throw std::bad_alloc();
    return Memory;
}

void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

namespace {

const std::size_t Long = TWin32Memo::LongestWrappedLine + 1;

std::wstring TextOf(HWND Box)
{
    std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Box)) + 1, L'\0');
    Text.resize(static_cast<std::size_t>(GetWindowTextW(Box, Text.data(), static_cast<int>(Text.size()))));
    return Text;
}

std::pair<DWORD, DWORD> SelectionOf(HWND Box)
{
    DWORD Start = 0;
    DWORD End = 0;
    SendMessageW(Box, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return {Start, End};
}

void Char(HWND Box, wchar_t C)
{
    SendMessageW(Box, WM_CHAR, C, 1);
}

// A key (Control, Shift) held down for the keys sent while it lives.
class THeld {
public:
    explicit THeld(BYTE Key) : FKey(Key) { Set(0x80); }
    ~THeld() { Set(0); }
    THeld(const THeld&) = delete;
    THeld& operator=(const THeld&) = delete;

private:
    void Set(BYTE State) const
    {
        BYTE Keys[256];
        GetKeyboardState(Keys);
        Keys[FKey] = State;
        SetKeyboardState(Keys);
    }

    BYTE FKey;
};

void WholeCharactersAndWords(HWND Box)
{
    const std::wstring Line(Long, L'x');
    SetWindowTextW(Box, (Line + L"\xD83D\xDE00").c_str());
    SendMessageW(Box, EM_SETSEL, Long + 2, Long + 2);
    Char(Box, L'\b');
    Check(TextOf(Box) == Line, "Backspace takes a whole surrogate pair");
    SendMessageW(Box, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(Box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"e\u0301"));
    SendMessageW(Box, WM_KEYDOWN, VK_LEFT, 0);
    Check(SelectionOf(Box).first == Long - 1, "Left steps over a letter and its combining mark");

    SetWindowTextW(Box, (std::wstring(Long, L'a') + L"\r\nb").c_str());
    {
        THeld Control(VK_CONTROL);
        SendMessageW(Box, WM_KEYDOWN, VK_RIGHT, 0);
        SendMessageW(Box, WM_KEYDOWN, VK_RIGHT, 0);
    }
    Check(SelectionOf(Box).first == Long + 2, "Ctrl+Right goes past a line break");

    SetWindowTextW(Box, std::wstring(4202, L'\u4E2D').c_str());
    SendMessageW(Box, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 5));
    const auto [Start, End] = SelectionOf(Box);
    Check(End > Start && End - Start <= 2, "a double click in a line of ideographs selects one word");
}

void WrappedRowEnds(HWND Box)
{
    SetWindowTextW(Box, std::wstring(Long, L'x').c_str());
    const auto Second = static_cast<DWORD>(SendMessageW(Box, EM_LINEINDEX, 1, 0));
    SendMessageW(Box, EM_SETSEL, 2, 2);
    {
        THeld Shift(VK_SHIFT);
        SendMessageW(Box, WM_KEYDOWN, VK_END, 0);
    }
    Check(SelectionOf(Box) == std::pair<DWORD, DWORD>(2, Second), "Shift+End takes a wrapped row's last character");
    SendMessageW(Box, WM_KEYDOWN, VK_HOME, 0);
    Check(SelectionOf(Box).first == 0, "End leaves the caret on its row");
    SendMessageW(Box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(299, 2));
    SendMessageW(Box, WM_LBUTTONUP, 0, MAKELPARAM(299, 2));
    SendMessageW(Box, WM_KEYDOWN, VK_HOME, 0);
    Check(SelectionOf(Box).first == 0, "a click past a wrapped row's end puts the caret on that row");
}

void Undo(INativePlatform& Platform, INativeWindow& Window)
{
    auto Memo = Platform.CreateMemo(Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    Memo->SetText(std::string(Long, 'y'));
    HWND Box = HandleOf(*Memo);
    SendMessageW(Box, EM_SETSEL, 0, -1);
    SendMessageW(Box, WM_KEYDOWN, VK_DELETE, 0);
    Char(Box, L'a');
    SendMessageW(Box, WM_UNDO, 0, 0);
    Check(Memo->Text() == std::string(Long, 'y'), "undo after Delete and typing brings the deleted line back");

    Box = HandleOf(*Memo);
    SendMessageW(Box, EM_SETSEL, 0, 0);
    Char(Box, L'a');
    SendMessageW(Box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"bc"));
    Check(!SendMessageW(Box, EM_CANUNDO, 0, 0), "EM_REPLACESEL that cannot be undone empties the undo");
    Check(!SendMessageW(Box, WM_UNDO, 0, 0) && TextOf(Box) == L"abc" + std::wstring(Long, L'y'),
          "and a later undo changes nothing");
    Char(Box, L'd');
    SetWindowTextW(Box, std::wstring(Long, L'z').c_str());
    Check(!SendMessageW(Box, EM_CANUNDO, 0, 0), "WM_SETTEXT empties the undo");
}

void PasteWithoutText(HWND Box, HWND Other)
{
    SetWindowTextW(Box, std::wstring(Long, L'p').c_str());
    if (OpenClipboard(Other)) {
        EmptyClipboard();
        CloseClipboard();
    }
    SendMessageW(Box, EM_SETSEL, 0, -1);
    SendMessageW(Box, WM_PASTE, 0, 0);
    Check(TextOf(Box).size() == Long, "a paste with no text on the clipboard changes nothing");
    Check(WriteClipboardText(Other, L"new"), "the clipboard takes a text");
    if (OpenClipboard(Other)) {
        SendMessageW(Box, WM_PASTE, 0, 0);
        CloseClipboard();
    }
    Check(TextOf(Box).size() == Long, "a paste while another window holds the clipboard changes nothing");
}

void Wheel(HWND Box)
{
    std::wstring Rows;
    for (int I = 0; I < 200; ++I)
        Rows += L"row\r\n";
    SetWindowTextW(Box, (std::wstring(Long, L'w') + L"\r\n" + Rows).c_str());
    UINT Saved = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Saved, 0);
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
    for (int I = 0; I < 3; ++I)
        SendMessageW(Box, WM_MOUSEWHEEL, MAKEWPARAM(0, -40), 0);
    Check(SendMessageW(Box, EM_GETFIRSTVISIBLELINE, 0, 0) == 3, "three turns of a third of a notch scroll three rows");
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 5, nullptr, 0);
    SendMessageW(Box, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    Check(SendMessageW(Box, EM_GETFIRSTVISIBLELINE, 0, 0) == 0, "a notch scrolls the user's lines, back to the top");
    SendMessageW(Box, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    Check(SendMessageW(Box, EM_GETFIRSTVISIBLELINE, 0, 0) == 5, "five lines a notch");
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, Saved, nullptr, 0);
}

void NoMemoryForTheBox(INativePlatform& Platform, INativeWindow& Window)
{
    auto Memo = Platform.CreateMemo(Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    Memo->SetText("kept");
    HWND Old = HandleOf(*Memo);
    const std::string Line(Long, 'm');
    bool Thrown = false;
    RefuseLargeAllocations = true;
    try {
        Memo->SetText(Line);
    } catch (const std::exception&) {
        Thrown = true;
    }
    RefuseLargeAllocations = false;
    Check(Thrown && HandleOf(*Memo) == Old && Memo->Text() == "kept",
          "a box whose tables do not fit leaves the old box and its text");
}

} // namespace

int main()
{
    TWin32Platform Platform;
    auto Window = Platform.CreateFormWindow({});
    HWND Parent = GetAncestor(HandleOf(*Platform.CreateMemo(*Window, TMemoStyle{})), GA_PARENT);
    HWND Box = CreateLongLineBox(WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, RECT{0, 0, 300, 200}, Parent);
    SendMessageW(Box, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    WholeCharactersAndWords(Box);
    WrappedRowEnds(Box);
    PasteWithoutText(Box, Parent);
    Wheel(Box);
    Undo(Platform, *Window);
    NoMemoryForTheBox(Platform, *Window);
    return Verdict();
}

// The long-line box edits as the system's EDIT does, checked from inside:
// keys step over whole characters by Uniscribe's stops, End and a click
// past a wrapped row's end leave the caret on that row, a line of
// ideographs wraps between them at the row's edge, a double click
// takes one word of a line of ideographs, undo brings back what was
// deleted before typing, a change that cannot be undone forgets the undo,
// a paste with no text changes nothing, the wheel counts partial turns, and
// a box whose tables do not fit in memory is not made; and scripts of keys
// and messages leave the box as they leave a system EDIT.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "HandleOf.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32LongLineBox.h"
#include "platform/win32/Win32Memo.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

// While set, allocations of a quarter megabyte and more fail, as when memory
// runs out. The allocator is the whole test program's, and otherwise plain.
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

// A long-line box in a form, beside which a test may put an EDIT.
class TLongLineBoxEditsTest : public testing::Test {
protected:
    TLongLineBoxEditsTest()
    {
        SendMessageW(Box, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }

    TWin32Platform Platform;
    std::unique_ptr<INativeWindow> Window = Platform.CreateFormWindow({});
    // Where a memo's box goes, and with it the box.
    HWND Parent = GetAncestor(HandleOf(*Platform.CreateMemo(*Window, TMemoStyle{})), GA_PARENT);
    HWND Box = CreateLongLineBox(WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, RECT{0, 0, 300, 200}, Parent);
};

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

TEST_F(TLongLineBoxEditsTest, StepsOverWholeCharactersAndWords)
{
    const std::wstring Line(Long, L'x');
    SetWindowTextW(Box, (Line + L"\xD83D\xDE00").c_str());
    SendMessageW(Box, EM_SETSEL, Long + 2, Long + 2);
    Char(Box, L'\b');
    EXPECT_TRUE(TextOf(Box) == Line) << "Backspace takes a whole surrogate pair";
    SendMessageW(Box, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(Box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"e\u0301"));
    SendMessageW(Box, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_TRUE(SelectionOf(Box).first == Long - 1) << "Left steps over a letter and its combining mark";

    SetWindowTextW(Box, (std::wstring(Long, L'a') + L"\r\nb").c_str());
    {
        THeld Control(VK_CONTROL);
        SendMessageW(Box, WM_KEYDOWN, VK_RIGHT, 0);
        SendMessageW(Box, WM_KEYDOWN, VK_RIGHT, 0);
    }
    EXPECT_TRUE(SelectionOf(Box).first == Long + 2) << "Ctrl+Right goes past a line break";

    SetWindowTextW(Box, std::wstring(4202, L'\u4E2D').c_str());
    SendMessageW(Box, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 5));
    const auto [Start, End] = SelectionOf(Box);
    EXPECT_TRUE(End > Start && End - Start <= 2) << "a double click in a line of ideographs selects one word";
}

TEST_F(TLongLineBoxEditsTest, EndAndAClickPastAWrappedRowsEndStayOnThatRow)
{
    SetWindowTextW(Box, std::wstring(Long, L'x').c_str());
    const auto Second = static_cast<DWORD>(SendMessageW(Box, EM_LINEINDEX, 1, 0));
    SendMessageW(Box, EM_SETSEL, 2, 2);
    {
        THeld Shift(VK_SHIFT);
        SendMessageW(Box, WM_KEYDOWN, VK_END, 0);
    }
    const std::pair<DWORD, DWORD> ToTheRowsEnd{2, Second};
    EXPECT_EQ(SelectionOf(Box), ToTheRowsEnd) << "Shift+End takes a wrapped row's last character";
    SendMessageW(Box, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_TRUE(SelectionOf(Box).first == 0) << "End leaves the caret on its row";
    SendMessageW(Box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(299, 2));
    SendMessageW(Box, WM_LBUTTONUP, 0, MAKELPARAM(299, 2));
    SendMessageW(Box, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_TRUE(SelectionOf(Box).first == 0) << "a click past a wrapped row's end puts the caret on that row";
}

// A long line of ideographs wraps at the row's edge, between two of them,
// even after a space early in its first row, and never inside a pair.
TEST_F(TLongLineBoxEditsTest, RowsOfIdeographsWrapBetweenThemAtTheRowsEdge)
{
    std::wstring Line = L"\u6F22 ";
    while (Line.size() < Long)
        Line += L"\u6F22\u5B57";
    SetWindowTextW(Box, Line.c_str());
    const auto Second = SendMessageW(Box, EM_LINEINDEX, 1, 0);
    const auto Third = SendMessageW(Box, EM_LINEINDEX, 2, 0);
    EXPECT_TRUE(Second > 2 && Third - Second > 1) << "a row of ideographs wraps at its edge, not at an earlier space";
    std::wstring Pairs;
    while (Pairs.size() < Long)
        Pairs += L"\xD840\xDC0B";
    SetWindowTextW(Box, Pairs.c_str());
    bool Whole = SendMessageW(Box, EM_GETLINECOUNT, 0, 0) > 2;
    for (WPARAM Row = 1; Row < 20; ++Row)
        Whole = Whole && SendMessageW(Box, EM_LINEINDEX, Row, 0) % 2 == 0;
    EXPECT_TRUE(Whole) << "rows of ideographs in surrogate pairs wrap between pairs";
}

// One message of a script, sent with a key held down or none.
struct TStep {
    UINT Message;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    BYTE Held = 0;
};

struct TScript {
    const char* Name;
    const wchar_t* Text;
    std::vector<TStep> Steps;
};

LPARAM TextParam(const wchar_t* Text)
{
    return reinterpret_cast<LPARAM>(Text);
}

// Each script on a system EDIT and on the box, from the same text: after
// each step both answer the same and hold the same text and selection.
TEST_F(TLongLineBoxEditsTest, ScriptsOfKeysAndMessagesLeaveItAsTheEdit)
{
    const TStep SelectAll{EM_SETSEL, 0, static_cast<LPARAM>(-1)};
    const TStep Undo{WM_UNDO};
    const TScript Scripts[] = {
        {"Delete all, type, undo, undo", L"gone\r\nline", {SelectAll, {WM_KEYDOWN, VK_DELETE}, {WM_CHAR, 'a'}, {WM_CHAR, 'b'}, Undo, Undo}},
        {"Backspace in a row, undo", L"abcd", {{EM_SETSEL, 4, 4}, {WM_CHAR, '\b'}, {WM_CHAR, '\b'}, Undo}},
        {"Delete in a row, undo", L"abcd", {{EM_SETSEL, 1, 1}, {WM_KEYDOWN, VK_DELETE}, {WM_KEYDOWN, VK_DELETE}, Undo}},
        {"typing over a selection, undo", L"one two", {{EM_SETSEL, 4, 7}, {WM_CHAR, 's'}, {WM_CHAR, 'i'}, Undo}},
        {"EM_REPLACESEL that cannot be undone", L"abc",
         {{WM_CHAR, 'x'}, {EM_REPLACESEL, FALSE, TextParam(L"y")}, {EM_CANUNDO}}},
        {"WM_SETTEXT forgets the undo", L"abc", {{WM_CHAR, 'x'}, {WM_SETTEXT, 0, TextParam(L"new")}, {EM_CANUNDO}}},
        {"Ctrl+Right over line breaks", L"one\r\ntwo  three\r\n\r\nx",
         {{EM_SETSEL, 0, 0}, {WM_KEYDOWN, VK_RIGHT, 0, VK_CONTROL}, {WM_KEYDOWN, VK_RIGHT, 0, VK_CONTROL},
          {WM_KEYDOWN, VK_RIGHT, 0, VK_CONTROL}, {WM_KEYDOWN, VK_RIGHT, 0, VK_CONTROL}, {WM_KEYDOWN, VK_RIGHT, 0, VK_CONTROL},
          {WM_KEYDOWN, VK_LEFT, 0, VK_CONTROL}, {WM_KEYDOWN, VK_LEFT, 0, VK_CONTROL}, {WM_KEYDOWN, VK_LEFT, 0, VK_CONTROL},
          {WM_KEYDOWN, VK_LEFT, 0, VK_CONTROL}}},
        {"Ctrl+Enter", L"ab", {{EM_SETSEL, 1, 1}, {WM_CHAR, '\n'}, Undo}},
        {"Home, End, Shift+Left", L"one\r\ntwo", {{EM_SETSEL, 6, 6}, {WM_KEYDOWN, VK_HOME}, {WM_KEYDOWN, VK_END},
                                               {WM_KEYDOWN, VK_LEFT, 0, VK_SHIFT}, {WM_KEYDOWN, VK_UP}}},
        // The limit goes back to none at the end, for the scripts after.
        {"typing, a replacement and a paste at the limit", L"abc",
         {{EM_SETLIMITTEXT, 6}, {EM_SETSEL, 3, 3}, {WM_CHAR, 'd'}, {EM_REPLACESEL, TRUE, TextParam(L"xyz")},
          {WM_CHAR, 'q'}, {EM_SETSEL, 0, 2}, {EM_REPLACESEL, TRUE, TextParam(L"1234")}, {WM_CHAR, 'r'},
          {EM_SETSEL, 0, 1}, {WM_PASTE}, {WM_CHAR, 's'}, {EM_SETLIMITTEXT, 0}, {WM_CHAR, 't'}}},
    };
    HWND Edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                                0, 0, 300, 200, Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(Edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    EXPECT_TRUE(WriteClipboardText(Parent, L"pasted")) << "the clipboard takes a text";
    for (const TScript& Script : Scripts) {
        for (HWND Each : {Edit, Box})
            SetWindowTextW(Each, Script.Text);
        for (std::size_t I = 0; I < Script.Steps.size(); ++I) {
            const TStep& Step = Script.Steps[I];
            LRESULT Answer[2] = {};
            for (int Which = 0; Which < 2; ++Which) {
                std::unique_ptr<THeld> Held;
                if (Step.Held)
                    Held = std::make_unique<THeld>(Step.Held);
                Answer[Which] = SendMessageW(Which == 0 ? Edit : Box, Step.Message, Step.WParam, Step.LParam);
            }
            // Keys and EM_SETSEL answer nothing in particular.
            const bool Answers = Step.Message == WM_UNDO || Step.Message == EM_CANUNDO || Step.Message == WM_SETTEXT;
            const bool Same = (!Answers || Answer[0] == Answer[1]) && TextOf(Edit) == TextOf(Box)
                && SelectionOf(Edit) == SelectionOf(Box);
            const auto [EditStart, EditEnd] = SelectionOf(Edit);
            const auto [BoxStart, BoxEnd] = SelectionOf(Box);
            EXPECT_TRUE(Same) << Script.Name << ", step " << I + 1 << ": the EDIT answers " << Answer[0] << ", selects "
                              << EditStart << "-" << EditEnd << "; the box " << Answer[1] << ", " << BoxStart << "-"
                              << BoxEnd;
        }
    }
    DestroyWindow(Edit);
}

bool Dirty(HWND Box, int Y)
{
    RECT Update{};
    return GetUpdateRect(Box, &Update, FALSE) && Update.top <= Y && Y < Update.bottom;
}

// A key redraws the rows it changed, and the selection it takes away.
TEST_F(TLongLineBoxEditsTest, AKeyRedrawsTheRowsItChangedAndTheSelectionItTakesAway)
{
    // Windows that are not shown keep nothing to redraw.
    ShowWindow(GetParent(Box), SW_SHOWNOACTIVATE);
    std::wstring Text = L"row";
    for (int I = 0; I < 30; ++I)
        Text += L"\r\nrow";
    SetWindowTextW(Box, Text.c_str());
    const int Row10 = 10 * 5 + 3;
    SendMessageW(Box, EM_SETSEL, Row10, Row10);
    Char(Box, L'x');
    SendMessageW(Box, EM_SETSEL, 1, 2);
    UpdateWindow(Box);
    SendMessageW(Box, WM_UNDO, 0, 0);
    EXPECT_TRUE(Dirty(Box, 2)) << "an undo elsewhere redraws the selection it takes away";
    SendMessageW(Box, EM_SETSEL, 3, 3);
    UpdateWindow(Box);
    SendMessageW(Box, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_TRUE(!GetUpdateRect(Box, nullptr, FALSE)) << "a caret that moves alone redraws nothing";
    Char(Box, L'y');
    EXPECT_TRUE(Dirty(Box, 2) && !Dirty(Box, 190)) << "a key redraws its rows, not the box";
    SendMessageW(Box, EM_SETSEL, 0, 3);
    UpdateWindow(Box);
    SendMessageW(Box, EM_SETSEL, 5, 5);
    EXPECT_TRUE(Dirty(Box, 2)) << "a selection taken away is redrawn";
    ShowWindow(GetParent(Box), SW_HIDE);
}

TEST_F(TLongLineBoxEditsTest, UndoBringsBackWhatWasDeletedAndAChangeThatCannotBeUndoneForgetsIt)
{
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    Memo->SetText(std::string(Long, 'y'));
    HWND Box = HandleOf(*Memo);
    SendMessageW(Box, EM_SETSEL, 0, -1);
    SendMessageW(Box, WM_KEYDOWN, VK_DELETE, 0);
    Char(Box, L'a');
    SendMessageW(Box, WM_UNDO, 0, 0);
    EXPECT_TRUE(Memo->Text() == std::string(Long, 'y')) << "undo after Delete and typing brings the deleted line back";

    Box = HandleOf(*Memo);
    SendMessageW(Box, EM_SETSEL, 0, 0);
    Char(Box, L'a');
    SendMessageW(Box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"bc"));
    EXPECT_TRUE(!SendMessageW(Box, EM_CANUNDO, 0, 0)) << "EM_REPLACESEL that cannot be undone empties the undo";
    EXPECT_TRUE(!SendMessageW(Box, WM_UNDO, 0, 0) && TextOf(Box) == L"abc" + std::wstring(Long, L'y'))
        << "and a later undo changes nothing";
    Char(Box, L'd');
    SetWindowTextW(Box, std::wstring(Long, L'z').c_str());
    EXPECT_TRUE(!SendMessageW(Box, EM_CANUNDO, 0, 0)) << "WM_SETTEXT empties the undo";
}

TEST_F(TLongLineBoxEditsTest, APasteWithNoTextChangesNothing)
{
    const HWND Other = Parent;
    SetWindowTextW(Box, std::wstring(Long, L'p').c_str());
    if (OpenClipboard(Other)) {
        EmptyClipboard();
        CloseClipboard();
    }
    SendMessageW(Box, EM_SETSEL, 0, -1);
    SendMessageW(Box, WM_PASTE, 0, 0);
    EXPECT_TRUE(TextOf(Box).size() == Long) << "a paste with no text on the clipboard changes nothing";
    EXPECT_TRUE(WriteClipboardText(Other, L"new")) << "the clipboard takes a text";
    if (OpenClipboard(Other)) {
        SendMessageW(Box, WM_PASTE, 0, 0);
        CloseClipboard();
    }
    EXPECT_TRUE(TextOf(Box).size() == Long) << "a paste while another window holds the clipboard changes nothing";
}

TEST_F(TLongLineBoxEditsTest, TheWheelCountsPartialTurns)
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
    EXPECT_TRUE(SendMessageW(Box, EM_GETFIRSTVISIBLELINE, 0, 0) == 3)
        << "three turns of a third of a notch scroll three rows";
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 5, nullptr, 0);
    SendMessageW(Box, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_TRUE(SendMessageW(Box, EM_GETFIRSTVISIBLELINE, 0, 0) == 0)
        << "a notch scrolls the user's lines, back to the top";
    SendMessageW(Box, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_TRUE(SendMessageW(Box, EM_GETFIRSTVISIBLELINE, 0, 0) == 5) << "five lines a notch";
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, Saved, nullptr, 0);
}

TEST_F(TLongLineBoxEditsTest, ABoxWhoseTablesDoNotFitIsNotMade)
{
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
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
    EXPECT_TRUE(Thrown && HandleOf(*Memo) == Old && Memo->Text() == "kept")
        << "a box whose tables do not fit leaves the old box and its text";
}

} // namespace

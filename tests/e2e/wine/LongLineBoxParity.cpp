// The long-line box beside the system's EDIT, from inside: given the same
// text, font and size, the two answer one table of message scripts alike
// (answers, text, selection and caret after each step), place their text
// in the same rectangle at the font sizes of 96, 144 and 192 dpi (times the
// screen's), draw the same pixels for each script of a table of
// scripts, and tell assistive technology the same role and value, with the
// caret and text changes announced by either.

#include "platform/win32/Win32Api.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HandleOf.h"
#include "WindowPixels.h"
#include "platform/win32/Win32LongLineBox.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

constexpr DWORD MemoStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL
    | ES_WANTRETURN | ES_NOHIDESEL;
constexpr RECT Bounds{0, 0, 185, 89};

// The form's font at a resolution, 8 points of MS Sans Serif, or another face.
HFONT FontAt(int Dpi, const wchar_t* Face = L"MS Sans Serif")
{
    return CreateFontW(-MulDiv(11, Dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Face);
}

int ScreenDpi()
{
    HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    return Dpi;
}

// An EDIT as a memo makes it, and a long-line box of the same size beside it.
struct TPair {
    HWND Edit;
    HWND Box;
};

TPair MakePair(HWND Parent, HFONT Font, RECT At = Bounds)
{
    HWND Edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", MemoStyle, At.left, At.top, At.right - At.left,
                                At.bottom - At.top, Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(Edit, EM_SETLIMITTEXT, 0, 0);
    const RECT Beside{At.right + 10, At.top, 2 * At.right - At.left + 10, At.bottom};
    HWND Box = CreateLongLineBox(MemoStyle, WS_EX_CLIENTEDGE, Beside, Parent);
    for (HWND Each : {Edit, Box})
        SendMessageW(Each, WM_SETFONT, reinterpret_cast<WPARAM>(Font), TRUE);
    return {Edit, Box};
}

// A window to put EDITs and boxes in, and the form's font, in an apartment
// for the accessibility objects.
class TLongLineBoxParityTest : public testing::Test {
protected:
    TLongLineBoxParityTest()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        Parent = BoxSheet(L"Parity", 700, 700);
    }
    ~TLongLineBoxParityTest() override
    {
        DestroyWindow(Parent);
        DeleteObject(Font);
        CoUninitialize();
    }

    HWND Parent = nullptr;
    HFONT Font = FontAt(ScreenDpi());
};

std::wstring TextOf(HWND Window)
{
    std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
    Text.resize(static_cast<std::size_t>(GetWindowTextW(Window, Text.data(), static_cast<int>(Text.size()))));
    return Text;
}

std::string Narrow(const std::wstring& Text)
{
    std::string Out;
    for (wchar_t C : Text)
        Out += C < 0x80 ? static_cast<char>(C) : '?';
    return Out;
}

// What one step leaves: its answer, what it wrote, the text, selection and caret.
std::string StateAfter(HWND Window, LRESULT Answer, const std::wstring& Written)
{
    DWORD Start = 0;
    DWORD End = 0;
    SendMessageW(Window, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    POINT Caret{};
    GetCaretPos(&Caret);
    const std::wstring Text = TextOf(Window);
    return "answer " + std::to_string(static_cast<long long>(Answer)) + ", wrote \"" + Narrow(Written) + "\", text of "
        + std::to_string(Text.size()) + " " + std::to_string(std::hash<std::wstring>{}(Text) % 100000) + ", selection "
        + std::to_string(Start) + "-" + std::to_string(End) + ", caret " + std::to_string(Caret.x) + ","
        + std::to_string(Caret.y);
}

// One message of a script; a buffer, when it has one, goes in LParam (or
// WParam for EM_GETSEL's first), its first unit the size EM_GETLINE reads.
struct TStep {
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
    int Buffer = 0;
};

struct TScript {
    const char* Name;
    std::wstring Text;
    std::vector<TStep> Steps;
};

std::string RunStep(HWND Window, const TScript& Script, std::size_t Step)
{
    const TStep& Each = Script.Steps[Step];
    std::vector<wchar_t> Buffer(static_cast<std::size_t>(Each.Buffer) + 8, L'#');
    RECT Rect{};
    LPARAM LParam = Each.LParam;
    if (Each.Buffer) {
        Buffer[0] = static_cast<wchar_t>(Each.Buffer);
        LParam = reinterpret_cast<LPARAM>(Buffer.data());
    }
    if (Each.Message == EM_GETRECT)
        LParam = reinterpret_cast<LPARAM>(&Rect);
    LRESULT Answer = SendMessageW(Window, Each.Message, Each.WParam, LParam);
    // Documented to return nothing: Wine's EDIT says 1, which no caller may read.
    for (UINT Silent : {EM_SETSEL, EM_REPLACESEL, WM_CHAR, EM_SETMODIFY, EM_SETLIMITTEXT})
        if (Each.Message == Silent)
            Answer = 0;
    // Windows answers -1 for a selection past 16 bits, Wine's EDIT the low 16 bits of each end.
    if (Each.Message == EM_GETSEL && Answer != -1 && SendMessageW(Window, WM_GETTEXTLENGTH, 0, 0) > 0xFFFF) {
        DWORD Start = 0;
        DWORD End = 0;
        SendMessageW(Window, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
        if (Start > 0xFFFF || End > 0xFFFF)
            Answer = -1;
    }
    std::wstring Written;
    if (Each.Buffer)
        Written.assign(Buffer.data(), wcsnlen(Buffer.data(), Buffer.size()));
    if (Each.Message == EM_GETRECT)
        Written = std::to_wstring(Rect.left) + L"," + std::to_wstring(Rect.top) + L"," + std::to_wstring(Rect.right) + L","
            + std::to_wstring(Rect.bottom);
    return StateAfter(Window, Answer, Written);
}

std::wstring Repeat(std::wstring_view Unit, std::size_t Times)
{
    std::wstring Text;
    for (std::size_t I = 0; I < Times; ++I)
        Text += Unit;
    return Text;
}

LPARAM Text(const wchar_t* Value)
{
    return reinterpret_cast<LPARAM>(Value);
}

std::vector<TScript> Scripts()
{
    // Rows wrapped where both wrap: digits, which fill a row to a pixel. Wine's EDIT
    // breaks a word wider than a row one unit early, and keeps a row's last
    // space inside it, where the box does as Windows' EDIT.
    const std::wstring Words = Repeat(L"0123456789", 15) + L"\r\nshort words\r\n\r\nlast";
    // More than 65,535 characters, in short lines an EDIT takes.
    const std::wstring Many = Repeat(L"0123456789012345678901234567890123456789\r\n", 1700);
    const auto Size = static_cast<LPARAM>(Many.size());
    return {
        {"lines of wrapped words",
         Words,
         {{EM_GETLINECOUNT, 0, 0},
          {EM_LINEINDEX, 0, 0},
          {EM_LINEINDEX, 2, 0},
          {EM_LINEINDEX, 99, 0},
          {EM_LINEINDEX, static_cast<WPARAM>(-2), 0},
          {EM_LINELENGTH, 0, 0},
          {EM_LINELENGTH, 30, 0},
          {EM_LINELENGTH, 1000, 0},
          {EM_LINEFROMCHAR, 0, 0},
          {EM_LINEFROMCHAR, 60, 0},
          {EM_LINEFROMCHAR, 1000, 0},
          {EM_GETLINE, 1, 0, 200},
          {EM_GETLINE, 1, 0, 3},
          {EM_GETLINE, 99, 0, 20},
          {EM_SETSEL, 10, 70},
          {EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0},
          {EM_LINEINDEX, static_cast<WPARAM>(-1), 0},
          {EM_LINELENGTH, static_cast<WPARAM>(-1), 0},
          {EM_GETLINE, static_cast<WPARAM>(-1), 0, 100},
          {EM_SETSEL, 70, 10},
          {EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0},
          {EM_LINEINDEX, static_cast<WPARAM>(-1), 0},
          {EM_SETSEL, static_cast<WPARAM>(-1), 0},
          {EM_SETSEL, 5, static_cast<LPARAM>(-1)},
          {EM_SETSEL, 9999, 3}}},
        {"positions",
         Words,
         {{EM_GETRECT, 0, 0},
          {EM_POSFROMCHAR, 0, 0},
          {EM_POSFROMCHAR, 7, 0},
          {EM_POSFROMCHAR, 50, 0},
          {EM_POSFROMCHAR, static_cast<WPARAM>(Words.size() - 1), 0},
          {EM_POSFROMCHAR, static_cast<WPARAM>(Words.size()), 0},
          {EM_POSFROMCHAR, static_cast<WPARAM>(Words.size() + 3), 0},
          {EM_CHARFROMPOS, 0, MAKELPARAM(1, 1)},
          {EM_CHARFROMPOS, 0, MAKELPARAM(30, 5)},
          {EM_CHARFROMPOS, 0, MAKELPARAM(33, 20)},
          {EM_CHARFROMPOS, 0, MAKELPARAM(170, 30)},
          {EM_CHARFROMPOS, 0, MAKELPARAM(20, 80)},
          {EM_CHARFROMPOS, 0, MAKELPARAM(500, 5)},
          {EM_CHARFROMPOS, 0, MAKELPARAM(-3, 5)}}},
        {"scrolling",
         Words + Words,
         {{EM_GETFIRSTVISIBLELINE, 0, 0},
          {EM_LINESCROLL, 0, 3},
          {EM_GETFIRSTVISIBLELINE, 0, 0},
          {EM_POSFROMCHAR, 0, 0},
          {EM_CHARFROMPOS, 0, MAKELPARAM(20, 20)},
          {EM_LINESCROLL, 0, -10},
          {EM_GETFIRSTVISIBLELINE, 0, 0},
          {EM_LINESCROLL, 0, 1000},
          {EM_GETFIRSTVISIBLELINE, 0, 0},
          {EM_SETSEL, 0, 0},
          {EM_SCROLLCARET, 0, 0},
          {EM_GETFIRSTVISIBLELINE, 0, 0}}},
        {"modification, limit and text",
         Words,
         {{EM_GETMODIFY, 0, 0},
          {EM_SETSEL, 3, 8},
          {EM_REPLACESEL, TRUE, Text(L"ab")},
          {EM_GETMODIFY, 0, 0},
          {EM_SETMODIFY, FALSE, 0},
          {EM_GETMODIFY, 0, 0},
          {WM_CHAR, 'x', 1},
          {EM_GETMODIFY, 0, 0},
          {WM_SETTEXT, 0, Text(L"new\r\ntext")},
          {EM_GETMODIFY, 0, 0},
          {EM_GETLIMITTEXT, 0, 0},
          {EM_SETLIMITTEXT, 100, 0},
          {EM_GETLIMITTEXT, 0, 0},
          {EM_SETLIMITTEXT, 0, 0},
          {EM_GETLIMITTEXT, 0, 0},
          {WM_GETTEXT, 1, 0, 1},
          {WM_GETTEXT, 4, 0, 4},
          {WM_GETTEXT, 100, 0, 100},
          {WM_GETTEXTLENGTH, 0, 0}}},
        {"margins",
         Words,
         {{EM_GETMARGINS, 0, 0},
          // Six pixels between them, a digit's width: rows of digits still fill to a pixel.
          {EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 4)},
          {EM_GETMARGINS, 0, 0},
          {EM_GETRECT, 0, 0},
          {EM_POSFROMCHAR, 30, 0},
          {EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO)},
          {EM_GETMARGINS, 0, 0},
          {EM_GETRECT, 0, 0}}},
        {"selections past 65,535",
         Many,
         {{EM_SETSEL, 70'000, 70'010},
          {EM_GETSEL, 0, 0},
          {EM_SETSEL, 100, 70'000},
          {EM_GETSEL, 0, 0},
          {EM_SETSEL, 65'535, 65'535},
          {EM_GETSEL, 0, 0},
          {EM_SETSEL, 0, Size},
          {EM_GETSEL, 0, 0},
          {EM_LINEFROMCHAR, 70'000, 0},
          {EM_LINEINDEX, 1690, 0}}},
    };
}

TEST_F(TLongLineBoxParityTest, AnswersMessageScriptsAsTheEdit)
{
    const TPair Pair = MakePair(Parent, Font);
    for (const TScript& Script : Scripts()) {
        std::vector<std::string> Said[2];
        int Which = 0;
        for (HWND Window : {Pair.Edit, Pair.Box}) {
            SetFocus(Window);
            SendMessageW(Window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Script.Text.c_str()));
            SendMessageW(Window, EM_SETSEL, 0, 0);
            for (std::size_t Step = 0; Step < Script.Steps.size(); ++Step)
                Said[Which].push_back(RunStep(Window, Script, Step));
            ++Which;
        }
        for (std::size_t Step = 0; Step < Script.Steps.size(); ++Step) {
            const std::string& Edit = Said[0][Step];
            const std::string& Box = Said[1][Step];
            EXPECT_EQ(Box, Edit) << Script.Name << ", step " << Step + 1 << " (message 0x" << std::hex
                                 << Script.Steps[Step].Message << std::dec << ")";
        }
    }
    DestroyWindow(Pair.Edit);
    DestroyWindow(Pair.Box);
}

// The rectangle the text goes in, whose width is the rows', and where the first character shows.
std::string Placement(HWND Window)
{
    RECT Format{};
    SendMessageW(Window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Format));
    std::string Rows = "rectangle " + std::to_string(Format.left) + "," + std::to_string(Format.top) + ","
        + std::to_string(Format.right) + "," + std::to_string(Format.bottom);
    const auto First = static_cast<DWORD>(SendMessageW(Window, EM_POSFROMCHAR, 0, 0));
    return Rows + ", first character at " + std::to_string(static_cast<short>(LOWORD(First))) + ","
        + std::to_string(static_cast<short>(HIWORD(First)));
}

TEST_F(TLongLineBoxParityTest, PutsItsTextWhereTheEditDoes)
{
    const std::wstring Words = Repeat(L"the quick brown fox jumps over the lazy dog ", 6);
    // A bitmap face has no margins; a scalable one (the form's at a high
    // resolution, or Tahoma) has the EDIT's, which grow with its size.
    struct TCase {
        const wchar_t* Face;
        int Dpi;
    };
    for (const TCase Case : {TCase{L"MS Sans Serif", 96}, TCase{L"MS Sans Serif", 144}, TCase{L"MS Sans Serif", 192},
                             TCase{L"Tahoma", 96}, TCase{L"Tahoma", 144}, TCase{L"Tahoma", 192}}) {
        HFONT Font = FontAt(Case.Dpi * ScreenDpi() / 96, Case.Face);
        const RECT At{0, 100, MulDiv(185, Case.Dpi, 96), 100 + MulDiv(89, Case.Dpi, 96)};
        const TPair Pair = MakePair(Parent, Font, At);
        for (HWND Window : {Pair.Edit, Pair.Box})
            SendMessageW(Window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Words.c_str()));
        const std::string Edit = Placement(Pair.Edit);
        const std::string Box = Placement(Pair.Box);
        EXPECT_EQ(Box, Edit) << Narrow(Case.Face) << " at " << Case.Dpi << " dpi: rows as wide, in the same place";
        DestroyWindow(Pair.Edit);
        DestroyWindow(Pair.Box);
        DeleteObject(Font);
    }
}

// Wine draws Arabic and Hebrew with Tahoma (fonts-wine); Devanagari, CJK
// and emoji with what its fallback finds, and where it finds nothing, its
// boxes: the same for both.
TEST_F(TLongLineBoxParityTest, DrawsEachScriptsTextAsTheEdit)
{
    struct TSample {
        const char* Name;
        const wchar_t* Text;
        int SelectFrom;
        int SelectTo;
    };
    const TSample Samples[] = {
        {"Latin", L"The quick brown fox, 1234567890 (jumps) over the lazy dog's back.\r\nTabs\tand\tmore", 4, 9},
        {"Arabic", L"\x0645\x0631\x062D\x0628\x0627 \x0628\x0627\x0644\x0639\x0627\x0644\x0645 \x0627\x0644\x0639\x0631\x0628\x064A 123", 0, 0},
        {"Hebrew with digits", L"\x05E9\x05DC\x05D5\x05DD 2027 \x05E2\x05D5\x05DC\x05DD 42", 2, 6},
        {"Devanagari", L"\x0928\x092E\x0938\x094D\x0924\x0947 \x0926\x0941\x0928\x093F\x092F\x093E \x0915\x094D\x0937", 0, 0},
        {"CJK", L"\x4F60\x597D\xFF0C\x4E16\x754C\x3002\x65E5\x672C\x8A9E\x306E\x30C6\x30AD\x30B9\x30C8", 1, 3},
        {"emoji", L"smile \xD83D\xDE00 and \xD83C\xDF89 party", 0, 0},
    };
    const TPair Pair = MakePair(Parent, Font, RECT{0, 220, 185, 309});
    SetFocus(Parent);
    for (const TSample& Sample : Samples) {
        for (HWND Window : {Pair.Edit, Pair.Box}) {
            SendMessageW(Window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Sample.Text));
            SendMessageW(Window, EM_SETSEL, static_cast<WPARAM>(Sample.SelectFrom), Sample.SelectTo);
        }
        const TImage Edit = ClientOf(Pair.Edit);
        const TImage Box = ClientOf(Pair.Box);
        EXPECT_EQ(Box.Pixels.size(), Edit.Pixels.size()) << Sample.Name;
        EXPECT_EQ(Differing(Edit, Box), 0u)
            << Sample.Name << ": pixels that differ from the EDIT's, of " << Edit.Pixels.size()
            << " (rows: the EDIT's " << SendMessageW(Pair.Edit, EM_GETLINECOUNT, 0, 0) << ", the box's "
            << SendMessageW(Pair.Box, EM_GETLINECOUNT, 0, 0) << ")";
    }
    DestroyWindow(Pair.Edit);
    DestroyWindow(Pair.Box);
}

struct TAccessibleAnswers {
    long Role = 0;
    std::wstring Value;
    HRESULT ValueResult = E_FAIL;
    HRESULT NameResult = E_FAIL;
    std::wstring Name;
};

TAccessibleAnswers AskAccessible(HWND Window)
{
    TAccessibleAnswers Answers;
    IAccessible* Object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&Object)))
        || !Object)
        return Answers;
    VARIANT Self{};
    Self.vt = VT_I4;
    Self.lVal = CHILDID_SELF;
    VARIANT Role{};
    if (SUCCEEDED(Object->get_accRole(Self, &Role)) && Role.vt == VT_I4)
        Answers.Role = Role.lVal;
    BSTR Value = nullptr;
    Answers.ValueResult = Object->get_accValue(Self, &Value);
    if (Value)
        Answers.Value.assign(Value, SysStringLen(Value));
    SysFreeString(Value);
    BSTR Name = nullptr;
    Answers.NameResult = Object->get_accName(Self, &Name);
    if (Name)
        Answers.Name.assign(Name, SysStringLen(Name));
    SysFreeString(Name);
    Object->Release();
    return Answers;
}

struct TEvent {
    DWORD Event;
    HWND Window;
    LONG Object;
};

std::vector<TEvent>& Events()
{
    static std::vector<TEvent> Heard;
    return Heard;
}

void CALLBACK Hear(HWINEVENTHOOK, DWORD Event, HWND Window, LONG Object, LONG, DWORD, DWORD)
{
    Events().push_back({Event, Window, Object});
}

bool Heard(DWORD Event, HWND Window, LONG Object)
{
    for (const TEvent& Each : Events())
        if (Each.Event == Event && Each.Window == Window && Each.Object == Object)
            return true;
    return false;
}

TEST_F(TLongLineBoxParityTest, TellsAScreenReaderWhatTheEditTells)
{
    const TPair Pair = MakePair(Parent, Font);
    const std::wstring Long = Repeat(L"words for a screen reader ", 60);
    for (HWND Window : {Pair.Edit, Pair.Box})
        SendMessageW(Window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Long.c_str()));
    const TAccessibleAnswers Edit = AskAccessible(Pair.Edit);
    const TAccessibleAnswers Box = AskAccessible(Pair.Box);
    EXPECT_TRUE(Box.Role == ROLE_SYSTEM_TEXT && Box.Role == Edit.Role)
        << "the box's role is editable text, as the EDIT's";
    EXPECT_TRUE(Box.Value == Long && Box.Value == Edit.Value) << "the box's value is its whole text, as the EDIT's";
    EXPECT_TRUE(Box.NameResult == Edit.NameResult && Box.Name == Edit.Name)
        << "the box is named as the EDIT is, not by its text: the EDIT's " << std::hex << Edit.NameResult << " \""
        << Narrow(Edit.Name.substr(0, 40)) << "\", the box's " << Box.NameResult << " \""
        << Narrow(Box.Name.substr(0, 40)) << "\"";

    HWINEVENTHOOK Hook = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Hear,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    // Wine's EDIT and caret announce nothing; the box announces what Windows' do.
    for (HWND Window : {Pair.Box}) {
        SetFocus(Window);
        Pump();
        Events().clear();
        SendMessageW(Window, WM_CHAR, 'a', 1);
        Pump();
        EXPECT_TRUE(Heard(EVENT_OBJECT_VALUECHANGE, Window, OBJID_CLIENT)) << "a typed key's change is announced";
        Events().clear();
        SendMessageW(Window, EM_SETSEL, 3, 3);
        Pump();
        EXPECT_TRUE(Heard(EVENT_OBJECT_LOCATIONCHANGE, Window, OBJID_CARET)) << "the caret's move is announced";
    }
    DestroyWindow(Pair.Edit);
    DestroyWindow(Pair.Box);

    // A memo while it is an EDIT says so too.
    TWin32Platform Platform;
    auto Window = Platform.CreateFormWindow({});
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    Memo->SetText("short");
    Pump();
    Events().clear();
    SendMessageW(HandleOf(*Memo), WM_CHAR, 'a', 1);
    Pump();
    EXPECT_TRUE(Heard(EVENT_OBJECT_VALUECHANGE, HandleOf(*Memo), OBJID_CLIENT))
        << "a memo's EDIT announces a typed key's change";
    UnhookWinEvent(Hook);
}

} // namespace

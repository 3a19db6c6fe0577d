// The Win32 memo's context menu from inside: the EDIT shows its own, in the
// user's language, unless its Paste would land a long line, when the own
// box takes the text first and shows its menu; the own box's items are
// named in the user's language, from Wine's user32 where it has the
// language, else from the program's own words, else in English. Run in a
// German locale, the own box's menu has German words
// (tests/e2e/Win32BackendTest.cpp runs that test so too).

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "HandleOf.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32EditMenu.h"
#include "platform/win32/Win32Memo.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

TEST(TMemoMenusTest, TheOwnBoxNamesItsItemsInEachLanguage)
{
    struct TCase {
        LANGID Language;
        const wchar_t* Undo;
        const wchar_t* SelectAll;
        const char* What;
    };
    const TCase Cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), L"&Undo", L"Select &All", "English"},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"&R\u00fcckg\u00e4ngig", L"Alles &markieren",
         "German, from user32"},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), L"\u5143\u306b\u623b\u3059(&U)",
         L"\u3059\u3079\u3066\u9078\u629e(&A)", "Japanese, from user32"},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"\u64a4\u6d88(&U)", L"\u5168\u9009(&A)",
         "Simplified Chinese, from user32"},
        // Wine has these in no language of its own.
        {MAKELANGID(LANG_LATVIAN, SUBLANG_LATVIAN_LATVIA), L"&Atsaukt", L"I&zv\u0113l\u0113ties visu",
         "Latvian, the program's own"},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), L"\u5fa9\u539f(&U)",
         L"\u5168\u90e8\u9078\u64c7(&A)", "Traditional Chinese for Hong Kong, the program's own"},
        {MAKELANGID(LANG_SWAHILI, SUBLANG_SWAHILI_KENYA), L"&Undo", L"Select &All", "English for a language of neither"},
    };
    for (const TCase& Each : Cases) {
        SCOPED_TRACE(Each.What);
        const TEditMenuNames Names = EditMenuNamesIn(Each.Language);
        EXPECT_EQ(Names.Undo, Each.Undo);
        EXPECT_EQ(Names.SelectAll, Each.SelectAll);
        EXPECT_FALSE(Names.Cut.empty() || Names.Copy.empty() || Names.Paste.empty() || Names.Delete.empty());
    }
}

// The words of the user's language, English or German, whichever the
// environment's locale makes it.
TEST(TMemoMenusTest, TheOwnBoxSpeaksTheUsersLanguage)
{
    struct TCase {
        WORD Language;
        const wchar_t* Undo;
        const wchar_t* SelectAll;
    };
    const TCase Cases[] = {{LANG_ENGLISH, L"&Undo", L"Select &All"},
                           {LANG_GERMAN, L"&R\u00fcckg\u00e4ngig", L"Alles &markieren"}};
    const LANGID User = GetUserDefaultUILanguage();
    const TCase* Expected = nullptr;
    for (const TCase& Each : Cases)
        if (PRIMARYLANGID(User) == Each.Language)
            Expected = &Each;
    ASSERT_NE(Expected, nullptr) << "no words known for the user's language " << std::hex << User;
    EXPECT_EQ(EditMenuNames().Undo, Expected->Undo);
    EXPECT_EQ(EditMenuNames().SelectAll, Expected->SelectAll);
}

bool IsEdit(HWND Box)
{
    wchar_t Name[64] = L"";
    GetClassNameW(Box, Name, 64);
    return _wcsicmp(Name, L"Edit") == 0;
}

// What the open menu showed: its first item's command, and whether the memo
// was an EDIT while it was open.
struct TSeen {
    HWND* Memo;
    UINT FirstCommand = 0;
    bool EditWhileOpen = false;
    int Ticks = 0;
};
TSeen* Seen = nullptr;

void CALLBACK LookAtMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND Popup = FindWindowW(L"#32768", nullptr);
    if (Popup && IsWindowVisible(Popup)) {
        auto Menu = reinterpret_cast<HMENU>(SendMessageW(Popup, MN_GETHMENU, 0, 0));
        Seen->FirstCommand = Menu ? GetMenuItemID(Menu, 0) : 0;
        Seen->EditWhileOpen = IsEdit(*Seen->Memo);
    } else if (++Seen->Ticks < 200) {
        return;
    }
    EndMenu();
}

// Opens the memo's context menu as a right click does, and closes it again.
TSeen OpenMenu(INativeMemo& Memo)
{
    HWND Box = HandleOf(Memo);
    TSeen Result{&Box};
    Seen = &Result;
    const UINT_PTR Timer = SetTimer(nullptr, 0, 20, LookAtMenu);
    RECT Bounds;
    GetWindowRect(Box, &Bounds);
    SendMessageW(Box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Box), MAKELPARAM(Bounds.left + 5, Bounds.top + 5));
    KillTimer(nullptr, Timer);
    Box = HandleOf(Memo);
    Seen = nullptr;
    return Result;
}

TEST(TMemoMenusTest, APasteThatWouldMakeALongLineMakesTheOwnBoxBeforeTheMenuOpens)
{
    TWin32Platform Platform;
    auto Window = Platform.CreateFormWindow({});
    Window->SetVisible(true);
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    Memo->SetText("abc");
    EXPECT_TRUE(WriteClipboardText(nullptr, L"short")) << "the clipboard takes a short line";
    TSeen Short = OpenMenu(*Memo);
    // Wine's EDIT numbers its Undo EM_UNDO; the own box's menu WM_UNDO.
    EXPECT_TRUE(Short.EditWhileOpen && Short.FirstCommand == EM_UNDO)
        << "a short paste leaves the EDIT and its own menu";

    const std::wstring Long(TWin32Memo::LongestWrappedLine, L'y');
    EXPECT_TRUE(WriteClipboardText(nullptr, Long)) << "the clipboard takes a line at the limit";
    TSeen Landing = OpenMenu(*Memo);
    EXPECT_TRUE(!Landing.EditWhileOpen && Landing.FirstCommand == WM_UNDO)
        << "a paste that would make the line long makes the own box before its menu opens";
    EXPECT_TRUE(Memo->Text() == "abc") << "opening the menu keeps the text";

    // With the text selected the paste replaces it: the line stays at the limit.
    Memo->SetText("abc");
    SendMessageW(HandleOf(*Memo), EM_SETSEL, 0, -1);
    EXPECT_TRUE(IsEdit(HandleOf(*Memo)) && OpenMenu(*Memo).EditWhileOpen)
        << "a paste over the selection counts what stays";
}

} // namespace

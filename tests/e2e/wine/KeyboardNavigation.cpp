// A form's keys from inside, through the platform's own message loop: Tab,
// Shift+Tab, Ctrl+Tab, Enter, Space, the arrows, the button's accelerator
// key and Ctrl+A on a button and in memos that take Tab, leave Enter, or
// neither. Each case puts the focus
// in one control, holds a modifier in the thread's key state, posts the keys
// as the system would send them, and looks where the focus and the text
// went.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "HandleOf.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

TWin32Platform* Running = nullptr;

// Timer messages come after everything posted before them.
void CALLBACK EndLoop(HWND, UINT, UINT_PTR, DWORD)
{
    Running->Quit();
}

enum class TControl { Button, Plain, Tabs, NoReturns };

struct TKey {
    UINT Message;
    WPARAM Key;
    bool Repeat = false;
};

struct TCase {
    const char* Name;
    TControl From;
    BYTE Held;
    std::initializer_list<TKey> Keys;
    TControl FocusAfter;
    // The text of the memo the case starts in, which holds "x" with the
    // caret before it, or the button's clicks.
    const char* Text;
    int Clicks;
};

constexpr TKey Down(WPARAM Key)
{
    return {WM_KEYDOWN, Key};
}
constexpr TKey Up(WPARAM Key)
{
    return {WM_KEYUP, Key};
}

void Hold(BYTE Key, bool Held)
{
    BYTE Keys[256];
    GetKeyboardState(Keys);
    Keys[Key] = Held ? 0x80 : 0;
    SetKeyboardState(Keys);
}

void Post(HWND Window, const TKey& Key)
{
    // Alt and a character, as TranslateMessage makes it: bit 29, Alt held.
    if (Key.Message == WM_SYSCHAR) {
        PostMessageW(Window, WM_SYSCHAR, Key.Key, 1 | (LPARAM{1} << 29));
        return;
    }
    const auto Scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(Key.Key), MAPVK_VK_TO_VSC));
    LPARAM Flags = 1 | (Scan << 16);
    if (Key.Repeat || Key.Message == WM_KEYUP)
        Flags |= LPARAM{1} << 30;
    if (Key.Message == WM_KEYUP)
        Flags |= LPARAM{1} << 31;
    PostMessageW(Window, Key.Message, Key.Key, Flags);
}

// A form with a button and three memos, made in this order, so that they
// are in it for Tab, shown in the foreground.
class TKeyboardNavigationTest : public testing::Test {
protected:
    TKeyboardNavigationTest()
    {
        Running = &Platform;
        Window->SetBounds({50, 50, 500, 200});
        Button->SetCaption("&Press");
        for (int Each = 0; Each < 4; ++Each) {
            Controls[Each]->SetBounds({10 + 110 * Each, 10, 100, 60});
            Controls[Each]->SetVisible(true);
        }
        Window->SetVisible(true);
        SetForegroundWindow(HandleOf(*Window));
    }
    ~TKeyboardNavigationTest() override { Running = nullptr; }

    // Runs the loop until what was posted before has been handled.
    void RunPosted()
    {
        const UINT_PTR Timer = SetTimer(nullptr, 0, 100, EndLoop);
        Platform.RunEventLoop();
        KillTimer(nullptr, Timer);
    }

    TWin32Platform Platform;
    std::unique_ptr<INativeWindow> Window = Platform.CreateFormWindow({});
    int Clicks = 0;
    std::unique_ptr<INativeButton> Button = Platform.CreateButton(*Window, {[this] { ++Clicks; }});
    std::unique_ptr<INativeMemo> Plain = Platform.CreateMemo(*Window, TMemoStyle{});
    std::unique_ptr<INativeMemo> Tabs = Platform.CreateMemo(*Window, TMemoStyle{.WantTabs = true});
    std::unique_ptr<INativeMemo> NoReturns = Platform.CreateMemo(*Window, TMemoStyle{.WantReturns = false});
    INativeControl* const Controls[4] = {Button.get(), Plain.get(), Tabs.get(), NoReturns.get()};
    INativeMemo* const Memos[4] = {nullptr, Plain.get(), Tabs.get(), NoReturns.get()};
};

TEST_F(TKeyboardNavigationTest, KeysMoveTheFocusTypeAndPressAsTheirControlsWant)
{
    const TCase Cases[] = {
        {"Tab on the button", TControl::Button, 0, {Down(VK_TAB), Up(VK_TAB)}, TControl::Plain, nullptr, 0},
        {"Shift+Tab on the button", TControl::Button, VK_SHIFT, {Down(VK_TAB)}, TControl::NoReturns, nullptr, 0},
        {"Ctrl+Tab on the button", TControl::Button, VK_CONTROL, {Down(VK_TAB)}, TControl::Button, nullptr, 0},
        {"Tab in a memo", TControl::Plain, 0, {Down(VK_TAB), Up(VK_TAB)}, TControl::Tabs, "x", 0},
        {"Shift+Tab in a memo", TControl::Plain, VK_SHIFT, {Down(VK_TAB)}, TControl::Button, "x", 0},
        {"Ctrl+Tab in a memo", TControl::Plain, VK_CONTROL, {Down(VK_TAB), Up(VK_TAB)}, TControl::Plain, "x", 0},
        {"Tab in a memo that takes it", TControl::Tabs, 0, {Down(VK_TAB), Up(VK_TAB)}, TControl::Tabs, "\tx", 0},
        {"Shift+Tab in a memo that takes it", TControl::Tabs, VK_SHIFT, {Down(VK_TAB)}, TControl::Tabs, "\tx", 0},
        {"Enter in a memo", TControl::Plain, 0, {Down(VK_RETURN), Up(VK_RETURN)}, TControl::Plain, "\r\nx", 0},
        {"Enter in a memo without returns", TControl::NoReturns, 0, {Down(VK_RETURN), Up(VK_RETURN)},
         TControl::NoReturns, "x", 0},
        {"Enter on the button", TControl::Button, 0, {Down(VK_RETURN), Up(VK_RETURN)}, TControl::Button, nullptr, 1},
        {"Enter held on the button",
         TControl::Button,
         0,
         {Down(VK_RETURN), {WM_KEYDOWN, VK_RETURN, true}, {WM_KEYDOWN, VK_RETURN, true}, Up(VK_RETURN)},
         TControl::Button,
         nullptr,
         1},
        {"Space on the button", TControl::Button, 0, {Down(VK_SPACE), Up(VK_SPACE)}, TControl::Button, nullptr, 1},
        {"Right on the button", TControl::Button, 0, {Down(VK_RIGHT), Up(VK_RIGHT)}, TControl::Plain, nullptr, 0},
        {"Down on the button", TControl::Button, 0, {Down(VK_DOWN)}, TControl::Plain, nullptr, 0},
        {"Left on the button", TControl::Button, 0, {Down(VK_LEFT)}, TControl::NoReturns, nullptr, 0},
        {"Up on the button", TControl::Button, 0, {Down(VK_UP)}, TControl::NoReturns, nullptr, 0},
        {"Alt+P in a memo", TControl::Plain, 0, {{WM_SYSCHAR, 'p'}}, TControl::Button, "x", 1},
        {"Alt+P as a capital on the button", TControl::Button, 0, {{WM_SYSCHAR, 'P'}}, TControl::Button, nullptr, 1},
        {"Alt+Q in a memo", TControl::Plain, 0, {{WM_SYSCHAR, 'q'}}, TControl::Plain, "x", 0},
        {"Right in a memo", TControl::Plain, 0, {Down(VK_RIGHT), Up(VK_RIGHT)}, TControl::Plain, "x", 0},
        {"Down in a memo", TControl::Plain, 0, {Down(VK_DOWN)}, TControl::Plain, "x", 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        for (INativeMemo* Memo : Memos)
            if (Memo)
                Memo->SetText("x");
        Clicks = 0;
        const HWND From = HandleOf(*Controls[static_cast<int>(Case.From)]);
        SetFocus(From);
        if (Case.Held)
            Hold(Case.Held, true);
        for (const TKey& Key : Case.Keys)
            Post(From, Key);
        RunPosted();
        if (Case.Held)
            Hold(Case.Held, false);

        EXPECT_EQ(GetFocus(), HandleOf(*Controls[static_cast<int>(Case.FocusAfter)]))
            << "the focus is where the key sent it";
        if (INativeMemo* Memo = Memos[static_cast<int>(Case.From)]) {
            EXPECT_EQ(Memo->Text(), Case.Text) << "the memo holds what the key typed";
        }
        EXPECT_EQ(Clicks, Case.Clicks) << "the button is clicked as often as pressed";
    }

}

TEST_F(TKeyboardNavigationTest, CtrlAInAMemoSelectsTheWholeText)
{
    Plain->SetText("one\r\ntwo");
    SetFocus(HandleOf(*Plain));
    Hold(VK_CONTROL, true);
    Post(HandleOf(*Plain), Down('A'));
    RunPosted();
    Hold(VK_CONTROL, false);
    DWORD Start = 1;
    DWORD End = 0;
    SendMessageW(HandleOf(*Plain), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    EXPECT_EQ(Start, 0u);
    EXPECT_EQ(End, 8u);
}

} // namespace

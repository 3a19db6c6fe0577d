// A form's keys from inside, through the platform's own message loop: Tab,
// Shift+Tab, Ctrl+Tab, Enter, Space, the arrows, the button's accelerator
// key and Ctrl+A on a button and in memos that take Tab, leave Enter, or
// neither. Each case puts the focus
// in one control, holds a modifier in the thread's key state, posts the keys
// as the system would send them, and looks where the focus and the text
// went. Prints one line per failed check and exits with 1 if any failed;
// run under Wine by the Windows test stage.

#include "platform/win32/Win32Api.h"

#include <initializer_list>
#include <string>

#include "InsideChecks.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;
using InsideChecks::HandleOf;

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

} // namespace

int main()
{
    using InsideChecks::Check;
    TWin32Platform Platform;
    Running = &Platform;
    auto Window = Platform.CreateFormWindow({});
    int Clicks = 0;
    auto Button = Platform.CreateButton(*Window, {[&] { ++Clicks; }});
    auto Plain = Platform.CreateMemo(*Window, TMemoStyle{});
    auto Tabs = Platform.CreateMemo(*Window, TMemoStyle{.WantTabs = true});
    auto NoReturns = Platform.CreateMemo(*Window, TMemoStyle{.WantReturns = false});
    // Made in this order, they are in it for Tab.
    INativeControl* const Controls[] = {Button.get(), Plain.get(), Tabs.get(), NoReturns.get()};
    INativeMemo* const Memos[] = {nullptr, Plain.get(), Tabs.get(), NoReturns.get()};
    Window->SetBounds({50, 50, 500, 200});
    Button->SetCaption("&Press");
    for (int Each = 0; Each < 4; ++Each) {
        Controls[Each]->SetBounds({10 + 110 * Each, 10, 100, 60});
        Controls[Each]->SetVisible(true);
    }
    Window->SetVisible(true);
    SetForegroundWindow(HandleOf(*Window));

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
        const UINT_PTR Timer = SetTimer(nullptr, 0, 100, EndLoop);
        Platform.RunEventLoop();
        KillTimer(nullptr, Timer);
        if (Case.Held)
            Hold(Case.Held, false);

        const std::string Name = Case.Name;
        Check(GetFocus() == HandleOf(*Controls[static_cast<int>(Case.FocusAfter)]),
              (Name + ": the focus is where the key sent it").c_str());
        if (INativeMemo* Memo = Memos[static_cast<int>(Case.From)])
            Check(Memo->Text() == Case.Text, (Name + ": the memo holds what the key typed").c_str());
        Check(Clicks == Case.Clicks, (Name + ": the button is clicked as often as pressed").c_str());
    }

    // Ctrl+A selects the whole text.
    Plain->SetText("one\r\ntwo");
    SetFocus(HandleOf(*Plain));
    Hold(VK_CONTROL, true);
    Post(HandleOf(*Plain), Down('A'));
    const UINT_PTR Timer = SetTimer(nullptr, 0, 100, EndLoop);
    Platform.RunEventLoop();
    KillTimer(nullptr, Timer);
    Hold(VK_CONTROL, false);
    DWORD Start = 1;
    DWORD End = 0;
    SendMessageW(HandleOf(*Plain), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    Check(Start == 0 && End == 8, "Ctrl+A in a memo: all of it is selected");
    return InsideChecks::Verdict();
}

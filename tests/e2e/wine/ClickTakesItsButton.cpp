// A button's click may take the button away, move it to another form, hide
// it, or free the form that holds it, whether the mouse, Enter or Space
// pressed it: the program goes on, the click ran once, and the windows are
// left as the handler asked. The presses are posted to the button as the
// system would send them and go through the platform's own message loop.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "framework/Application.h"
#include "framework/ApplicationScope.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

enum class TGoing { FreeButton, MoveButton, HideButton, FreeForm };
enum class TPress { Mouse, Enter, Space };

HWND FormWindow(const wchar_t* Caption)
{
    return FindWindowW(L"RowmirrorForm", Caption);
}

HWND ButtonIn(HWND Form)
{
    return Form ? FindWindowExW(Form, nullptr, L"BUTTON", nullptr) : nullptr;
}

void Post(HWND Button, TPress Press)
{
    const LPARAM Down = 1;
    const LPARAM Up = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    switch (Press) {
    case TPress::Mouse:
        PostMessageW(Button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageW(Button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        break;
    case TPress::Enter:
        PostMessageW(Button, WM_KEYDOWN, VK_RETURN, Down);
        PostMessageW(Button, WM_KEYUP, VK_RETURN, Up);
        break;
    case TPress::Space:
        PostMessageW(Button, WM_KEYDOWN, VK_SPACE, Down);
        PostMessageW(Button, WM_KEYUP, VK_SPACE, Up);
        break;
    }
}

// Timer messages come after everything posted before them.
void CALLBACK EndLoop(HWND, UINT, UINT_PTR, DWORD)
{
    Application->Terminate();
}

struct TGoingCase {
    const char* Name;
    TGoing Going;
};
struct TPressCase {
    const char* Name;
    TPress Press;
};

class TClickTakesItsButtonTest : public testing::TestWithParam<std::tuple<TGoingCase, TPressCase>> {};

TEST_P(TClickTakesItsButtonTest, TheProgramGoesOnAndTheClickRanOnce)
{
    const TGoing Going = std::get<0>(GetParam()).Going;
    const TPress Press = std::get<1>(GetParam()).Press;
    TWin32Platform Platform;
    TApplicationScope Scope(Platform);
    TApplication& App = Scope.App();
    auto First = std::make_unique<TForm>(&App);
    auto Second = std::make_unique<TForm>(&App);
    First->SetCaption("First");
    First->SetBounds({10, 10, 300, 200});
    Second->SetCaption("Second");
    Second->SetBounds({350, 10, 300, 200});
    // Owned by no form, so that moving it needs no change of owner.
    auto Button = std::make_unique<TButton>(nullptr);
    Button->SetCaption("Press");
    Button->SetBounds({8, 8, 75, 25});
    TButton* Clicked = Button.get();
    if (Going == TGoing::FreeForm) {
        // Freeing the form takes its own button, handler and all, with it.
        Clicked = &First->InsertComponent(std::make_unique<TButton>(First.get()));
        Clicked->SetCaption("Close");
        Clicked->SetBounds({8, 8, 75, 25});
    }
    Clicked->SetParent(First.get());
    int Clicks = 0;
    HWND Target = nullptr;
    bool Lasted = false;
    // What it uses after the deed is on its own stack: the handler may be
    // gone with the button.
    Clicked->OnClick = [&, Going](TObject*) {
        ++Clicks;
        const HWND Window = Target;
        bool& WindowLasted = Lasted;
        switch (Going) {
        case TGoing::FreeButton:
            Button.reset();
            break;
        case TGoing::MoveButton:
            Button->SetParent(Second.get());
            break;
        case TGoing::HideButton:
            Button->SetVisible(false);
            break;
        case TGoing::FreeForm:
            First.reset();
            break;
        }
        // The button's own procedure is still to return from its click.
        WindowLasted = IsWindow(Window) != FALSE;
    };
    First->Show();
    Second->Show();
    const HWND FirstWindow = FormWindow(L"First");
    Target = ButtonIn(FirstWindow);
    ASSERT_NE(Target, nullptr) << "the button is there";
    SetForegroundWindow(FirstWindow);
    SetFocus(Target);

    Post(Target, Press);
    const UINT_PTR Timer = SetTimer(nullptr, 0, 100, EndLoop);
    Platform.RunEventLoop();
    KillTimer(nullptr, Timer);

    EXPECT_EQ(Clicks, 1) << "the click ran once";
    EXPECT_TRUE(Lasted) << "the button's window lasted until the handler returned";
    switch (Going) {
    case TGoing::FreeButton:
        EXPECT_FALSE(IsWindow(Target)) << "the button's window is gone";
        break;
    case TGoing::MoveButton: {
        EXPECT_FALSE(IsWindow(Target)) << "the old button's window is gone";
        const HWND Moved = ButtonIn(FormWindow(L"Second"));
        EXPECT_TRUE(Moved && IsWindowVisible(Moved)) << "the button is in the other form";
        break;
    }
    case TGoing::HideButton:
        EXPECT_TRUE(IsWindow(Target) && !IsWindowVisible(Target)) << "the button is hidden";
        break;
    case TGoing::FreeForm:
        EXPECT_TRUE(!IsWindow(FirstWindow) && !FormWindow(L"First")) << "the form's window is gone";
        break;
    }
    Button.reset();
    First.reset();
    Second.reset();
}

const TGoingCase Goings[] = {{"FreeButton", TGoing::FreeButton},
                             {"MoveButton", TGoing::MoveButton},
                             {"HideButton", TGoing::HideButton},
                             {"FreeForm", TGoing::FreeForm}};
const TPressCase Presses[] = {{"Mouse", TPress::Mouse}, {"Enter", TPress::Enter}, {"Space", TPress::Space}};

INSTANTIATE_TEST_SUITE_P(, TClickTakesItsButtonTest,
                         testing::Combine(testing::ValuesIn(Goings), testing::ValuesIn(Presses)),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param).Name) + "By" + std::get<1>(Info.param).Name;
                         });

} // namespace

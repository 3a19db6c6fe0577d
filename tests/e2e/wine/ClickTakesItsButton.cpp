// A button's click may take the button away, move it to another form, hide
// it, or free the form that holds it, whether the mouse, Enter or Space
// pressed it: the program goes on, the click ran once, and the windows are
// left as the handler asked. The presses are posted to the button as the
// system would send them and go through the platform's own message loop.
// Prints one line per failed check and exits with 1 if any failed; run
// under Wine by the Windows test stage. A name on the command line runs
// only the cases whose names start with it.

#include "platform/win32/Win32Api.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "framework/Application.h"
#include "framework/ApplicationScope.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

int Failures = 0;

void Check(bool Condition, const std::string& Case, const char* What)
{
    if (!Condition) {
        std::printf("failed: %s: %s\n", Case.c_str(), What);
        ++Failures;
    }
}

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

void RunCase(TWin32Platform& Platform, const std::string& Name, TGoing Going, TPress Press)
{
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
    Check(Target != nullptr, Name, "the button is there");
    SetForegroundWindow(FirstWindow);
    SetFocus(Target);

    Post(Target, Press);
    const UINT_PTR Timer = SetTimer(nullptr, 0, 100, EndLoop);
    Platform.RunEventLoop();
    KillTimer(nullptr, Timer);

    Check(Clicks == 1, Name, "the click ran once");
    Check(Lasted, Name, "the button's window lasted until the handler returned");
    switch (Going) {
    case TGoing::FreeButton:
        Check(!IsWindow(Target), Name, "the button's window is gone");
        break;
    case TGoing::MoveButton: {
        Check(!IsWindow(Target), Name, "the old button's window is gone");
        const HWND Moved = ButtonIn(FormWindow(L"Second"));
        Check(Moved && IsWindowVisible(Moved), Name, "the button is in the other form");
        break;
    }
    case TGoing::HideButton:
        Check(IsWindow(Target) && !IsWindowVisible(Target), Name, "the button is hidden");
        break;
    case TGoing::FreeForm:
        Check(!IsWindow(FirstWindow) && !FormWindow(L"First"), Name, "the form's window is gone");
        break;
    }
    Button.reset();
    First.reset();
    Second.reset();
}

} // namespace

int main(int Argc, char** Argv)
{
    const char* Only = Argc > 1 ? Argv[1] : "";
    TWin32Platform Platform;
    const std::pair<const char*, TGoing> Goings[] = {{"free button", TGoing::FreeButton},
                                                     {"move button", TGoing::MoveButton},
                                                     {"hide button", TGoing::HideButton},
                                                     {"free form", TGoing::FreeForm}};
    const std::pair<const char*, TPress> Presses[] = {
        {"mouse", TPress::Mouse}, {"Enter", TPress::Enter}, {"Space", TPress::Space}};
    int Run = 0;
    for (auto [GoingName, Going] : Goings)
        for (auto [PressName, Press] : Presses) {
            const std::string Name = std::string(GoingName) + " by " + PressName;
            if (Name.compare(0, std::strlen(Only), Only) == 0) {
                RunCase(Platform, Name, Going, Press);
                ++Run;
            }
        }
    Check(Run > 0, Only, "no case has that name");
    std::printf("%s\n", Failures ? "FAILED" : "ok");
    return Failures ? 1 : 0;
}

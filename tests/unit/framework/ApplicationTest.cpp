/*
 * Runs the application object against a fake platform that records windows, message boxes and loop
 * runs instead of showing them. Tests act through the application, its form or the platform's
 * simulated clicks and close requests, then read the platform's records. They cover error
 * reporting, the title, the main form's showing and lifetime, and the rules for closing a window.
 * Some tests drive a fake window directly, to hold the fake to the behaviour the other tests rely
 * on.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "FakePlatform.h"
#include "WindowStateSteps.h"
#include "forms/Unit1.h"
#include "framework/Application.h"
#include "framework/ShowCommands.h"

using namespace Framework;

namespace {

class ApplicationFixture : public ::testing::Test {
protected:
    // Declared before App so that it is destroyed after it: the application is built on a
    // reference to this platform.
    TFakePlatform Platform;
    std::unique_ptr<TApplication> App;

    void SetUp() override { App = std::make_unique<TApplication>(Platform); }

    // Needs the application made in SetUp, as the dispatcher is used without a null check.
    void DispatchThrowing(std::function<void()> Thrower) { Platform.Dispatcher->Dispatch(Thrower); }
};

} // namespace

TEST_F(ApplicationFixture, HandlerExceptionsAreReportedByKind)
{
    struct Case {
        const char* What;
        std::function<void()> Thrower;
        std::size_t Boxes;
        std::string Text;
        std::string Caption;
    };
    // The caption tells the two kinds apart: the framework's own exceptions appear under the
    // application's title, anything else under "Application Error". That is the only difference
    // between the two "Out of memory." cases. EAbort is silent, and an Exception with no message
    // still gets its box.
    const Case Cases[] = {
        {"Exception", [] { throw Exception("Out of memory"); }, 1, "Out of memory.", "rowmirror"},
        {"derived Exception", [] { throw EConvertError("Bad number"); }, 1, "Bad number.", "rowmirror"},
        {"empty Exception", [] { throw Exception(""); }, 1, "", "rowmirror"},
        {"EAbort", [] { throw EAbort(); }, 0, "", ""},
        {"std::exception", [] { throw std::runtime_error("boom"); }, 1, "An unexpected error occurred: boom.",
         "Application Error"},
        // In words, not the name of a C++ type.
        {"std::bad_alloc", [] { throw std::bad_alloc(); }, 1, "Out of memory.", "Application Error"},
        {"int", [] { throw 42; }, 1, "An unexpected error occurred.", "Application Error"},
        {"nothing", [] {}, 0, "", ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        // Leaves index 0 to this case's box, not an earlier one's.
        Platform.MessageBoxes.clear();
        DispatchThrowing(C.Thrower);
        ASSERT_EQ(Platform.MessageBoxes.size(), C.Boxes);
        if (C.Boxes) {
            EXPECT_EQ(Platform.MessageBoxes[0].Text, C.Text);
            EXPECT_EQ(Platform.MessageBoxes[0].Caption, C.Caption);
            EXPECT_EQ(Platform.MessageBoxes[0].Icon, TMessageIcon::Error);
        }
    }
}

TEST(ApplicationTitle, ComesFromTheExecutableName)
{
    // The rule itself is tested against the real toolkit's case mapping.
    TFakePlatform Platform;
    // Both dotted endings are dropped, and the capitals after the first letter become small. It is
    // set before the application is made, so it holds whenever the title is worked out.
    Platform.ExeName = "MIRROR.APP.EXE";
    TApplication App(Platform);
    EXPECT_EQ(App.Title(), "Mirror");
    App.ShowException(Exception("x"));
    EXPECT_EQ(Platform.MessageBoxes.at(0).Caption, "Mirror");
}

TEST(ExceptionMessageText, AddsAFullStopAfterCharactersBeyondIt)
{
    struct Case {
        const char* Message;
        const char* Shown;
    };
    // Only the last character counts, by its code against that of the full stop, 0x2E. So "a-"
    // (0x2D) stays as it is and "a/" (0x2F) gains a stop, as does "abc?", while "abc!" does not.
    // The bytes of "ü" and "…" must count as above it, which a comparison of signed chars would
    // get wrong.
    const Case Cases[] = {
        {"", ""},         {"abc", "abc."},   {"abc.", "abc."}, {"abc!", "abc!"}, {"abc?", "abc?."},
        {"a-", "a-"},     {"a/", "a/."},     {"1", "1."},      {"ü", "ü."},      {"x\n", "x\n"},
        {"a\nb", "a\nb."}, {")", ")"},       {"'x' is bad'", "'x' is bad'"},     {"wait…", "wait…."},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ExceptionMessageText(C.Message), C.Shown) << C.Message;
}

TEST_F(ApplicationFixture, RunShowsTheMainFormAsTheProcessWasAsked)
{
    struct Case {
        int ShowCommand;
        TWindowState State;
    };
    // Commands with no case of their own, 10 here, fall back to normal. So does 0: the main form
    // is shown even then.
    for (const Case& C : {Case{ShowCommand::Normal, TWindowState::wsNormal},
                          Case{ShowCommand::Maximized, TWindowState::wsMaximized},
                          Case{ShowCommand::MinimizedNoActivate, TWindowState::wsMinimized},
                          Case{ShowCommand::ShowMinimized, TWindowState::wsMinimized},
                          Case{ShowCommand::Minimize, TWindowState::wsMinimized},
                          Case{ShowCommand::ForceMinimize, TWindowState::wsMinimized},
                          Case{10, TWindowState::wsNormal}, Case{0, TWindowState::wsNormal}}) {
        SCOPED_TRACE(C.ShowCommand);
        // A new platform for each case, so that the show and run counts start from zero.
        TFakePlatform Fresh;
        Fresh.ShowCommand = C.ShowCommand;
        TApplication Own(Fresh);
        TForm1* Form = nullptr;
        Own.CreateForm(Form);
        Own.Run();
        EXPECT_EQ(Fresh.Find("window")->ShownAs, C.State);
        // One showing only: the form opens directly in its state and is not first shown normal and
        // then changed.
        EXPECT_EQ(Fresh.Find("window")->ShowCount, 1);
        EXPECT_EQ(Fresh.RunCount, 1);
    }
}

// A form's window shows and hides as its Visible says, as a child's does,
// whichever way Visible is set; it opens in the state it was shown as, and
// a shown window changes state without being shown again.
TEST_F(ApplicationFixture, AFormsWindowFollowsItsVisibleAndOpensInItsState)
{
    App->CreateForm(Form1);
    struct Step {
        const char* What;
        std::function<void()> Do;
        bool Visible;
        TWindowState ShownAs;
        int ShowCount;
    };
    // The steps build on each other and ShowCount is a running total. Setting Visible brings the
    // window back in its last state, maximised, whereas Show without an argument asks for normal.
    // The last step changes the state of a window already shown, so the count stays at 3.
    const Step Steps[] = {
        {"shown maximised", [&] { Form1->Show(TWindowState::wsMaximized); }, true, TWindowState::wsMaximized, 1},
        {"hidden", [&] { Form1->Hide(); }, false, TWindowState::wsMaximized, 1},
        {"Visible set", [&] { Form1->SetVisible(true); }, true, TWindowState::wsMaximized, 2},
        {"Visible cleared", [&] { Form1->SetVisible(false); }, false, TWindowState::wsMaximized, 2},
        {"shown normal", [&] { Form1->Show(); }, true, TWindowState::wsNormal, 3},
        {"minimised while shown", [&] { Form1->Show(TWindowState::wsMinimized); }, true, TWindowState::wsMinimized, 3},
    };
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.What);
        S.Do();
        auto Window = Platform.Find("window");
        EXPECT_EQ(Window->Visible, S.Visible);
        EXPECT_EQ(Form1->Visible(), S.Visible);
        EXPECT_EQ(Window->ShownAs, S.ShownAs);
        EXPECT_EQ(Window->ShowCount, S.ShowCount);
    }
}

TEST_F(ApplicationFixture, ClosingTheMainFormEndsTheLoopAndTheFormOutlivesIt)
{
    App->CreateForm(Form1);
    // Called from within Run, so the click and the close request happen while the loop is running.
    Platform.WhileRunning = [&] {
        auto Window = Platform.Find("window");
        Platform.Click(*Platform.Find("button"));
        EXPECT_TRUE(Platform.RequestClose(*Window));
        EXPECT_FALSE(Window->Visible);
    };
    App->Run();
    EXPECT_EQ(Platform.QuitCount, 1);
    EXPECT_TRUE(App->Terminated());
    // Closing has only hidden the form: the lines that the click put in the memo can still be read
    // after Run returns.
    EXPECT_EQ(Form1->Memo1->Lines().Count(), 16);
    // The form goes with the application, which must also clear the global pointer. The platform
    // keeps its control records after that, so their Destroyed flags can be checked.
    App.reset();
    EXPECT_EQ(Form1, nullptr);
    for (const auto& Control : Platform.Controls)
        EXPECT_TRUE(Control->Destroyed) << Control->Kind;
}

TEST_F(ApplicationFixture, TheFirstFormCreatedIsTheMainForm)
{
    TForm1* First = nullptr;
    App->CreateForm(First);
    EXPECT_EQ(App->MainForm(), First);
    TForm1* Second = nullptr;
    // A second form of the same class has the same name, which is taken.
    EXPECT_THROW(App->CreateForm(Second), Exception);
    // The failed creation must leave no trace: the caller's pointer stays null, the main form is
    // unchanged and the application still owns one component.
    EXPECT_EQ(Second, nullptr);
    EXPECT_EQ(App->MainForm(), First);
    EXPECT_EQ(App->ComponentCount(), 1);
}

TEST_F(ApplicationFixture, InitializeRunsTheHookOnlyWhenSet)
{
    // No hook is set yet, and calling an empty one would fail, so this call checks that it is
    // skipped.
    App->Initialize();
    int Calls = 0;
    App->InitProc = [&] { ++Calls; };
    App->Initialize();
    EXPECT_EQ(Calls, 1);
}

TEST_F(ApplicationFixture, RunWithoutAMainFormDoesNothing)
{
    App->Run();
    // Without a form there would be no window whose closing could end the loop, so it must not be
    // entered.
    EXPECT_EQ(Platform.RunCount, 0);
}

// The stand-in keeps the seam's close contract as the real backends do
// (tests/e2e/SeamContractTest.cpp runs the same steps against them).
TEST_F(ApplicationFixture, ARefusedCloseKeepsTheWindowAndAnAcceptedOneClosesIt)
{
    int Requests = 0;
    TNativeWindowEvents Events;
    // Refuses the first request and accepts the second. The final count of 2 also shows that each
    // request asks the handler just once.
    Events.OnCloseQuery = [&] { return ++Requests > 1; };
    auto Window = Platform.CreateFormWindow(std::move(Events));
    Window->SetVisible(true);
    // The platform's record of the window, which shows what the calls made through Window did.
    auto State = Platform.Find("window");

    EXPECT_FALSE(Platform.RequestClose(*State));
    EXPECT_TRUE(State->Visible);
    EXPECT_TRUE(Platform.RequestClose(*State));
    EXPECT_FALSE(State->Visible);
    EXPECT_EQ(Requests, 2);
}

// The stand-in shows a window in its state as the real backends do
// (tests/gui/TestWindowState.cpp, tests/e2e/wine/WindowState.cpp).
TEST_F(ApplicationFixture, AWindowShowsInTheStateItWasGiven)
{
    auto Window = Platform.CreateFormWindow({});
    auto State = Platform.Find("window");
    RunWindowStateSteps(*Window, [&](const char* What, bool Visible, TWindowState Shown) {
        EXPECT_EQ(State->Visible, Visible) << What;
        // A state given to a hidden window takes effect when it is next shown, so until then
        // ShownAs may still hold the earlier one.
        if (Visible) {
            EXPECT_EQ(State->ShownAs, Shown) << What;
        }
    });
}

// What every backend asks when the user closes a window: the handler's
// answer, or yes when there is none or it fails, with its error reported.
TEST_F(ApplicationFixture, AWindowMayCloseUnlessItsHandlerSaysNo)
{
    TEventHub Hub;
    // The hub reports a handler's error through the application, so this must come before the
    // handler that throws.
    Hub.SetDispatcher(App.get());
    EXPECT_TRUE(Hub.MayClose(nullptr));
    EXPECT_TRUE(Hub.MayClose([] { return true; }));
    EXPECT_FALSE(Hub.MayClose([] { return false; }));
    // The return type is spelt out because a lambda that only throws would otherwise be taken to
    // return void.
    EXPECT_TRUE(Hub.MayClose([]() -> bool { throw Exception("Cannot save"); }));
    // Exactly one box: the three answers before it, the refusal included, report nothing.
    ASSERT_EQ(Platform.MessageBoxes.size(), 1u);
    EXPECT_EQ(Platform.MessageBoxes[0].Text, "Cannot save.");
}

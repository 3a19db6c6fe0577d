// The keyboard alone, on the Linux program and the 64-bit Windows one: Enter
// on the focused button presses it, from either Enter key, as Space does;
// Tab and Shift+Tab move through the controls in the form's order, and so do
// the arrow keys from the button, as a dialog's. (Holding a key down presses
// once: SeamContractTest.cpp.)

#include <gtest/gtest.h>

#include <tuple>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Poll.h"
#include "Session.h"
#include "ThisPlatform.h"
#include "WindowsPrograms.h"

using namespace Form1Layout;

namespace {

const TProgramUnderTest Linux{"Linux", LinuxProgram(), false};

class TKeyboardTest : public testing::Test {
protected:
    void Start(const TProgramUnderTest& Program)
    {
        Session.Start(Program);
        TWindowId Form1 = Session.WaitForWindow("Form1");
        // Button1 comes first in the tab order, so it has the focus.
        Session.User.Focus(Form1);
    }

    TSession Session;
};

class TPressKeyTest : public TKeyboardTest,
                      public testing::WithParamInterface<std::tuple<TProgramUnderTest, const char*>> {};

TEST_P(TPressKeyTest, PressesTheFocusedButton)
{
    ASSERT_NO_FATAL_FAILURE(Start(std::get<0>(GetParam())));
    if (IsSkipped())
        return;
    Session.User.Keys({std::get<1>(GetParam())});
    // Nothing but the keyboard has touched the window: a box reached with Tab
    // still holds its initial line until the press has listed the table.
    Session.User.Keys({"Tab"});
    std::string Memo1Text;
    EXPECT_TRUE(PollUntil([&] { return (Memo1Text = Session.User.CopyFocusedBox()) == Memo1Listing; }))
        << "Memo1 holds \"" << Memo1Text << "\"";
    Session.User.Keys({"Tab"});
    EXPECT_EQ(Session.User.CopyFocusedBox(), Memo2Listing);
}

INSTANTIATE_TEST_SUITE_P(, TPressKeyTest,
                         testing::Combine(testing::ValuesIn(OfThisPlatform({Linux, Win64Program()})),
                                          testing::Values("Return", "KP_Enter", "space")),
                         [](const auto& Info) {
                             return std::get<0>(Info.param).Name + "_" + std::get<1>(Info.param);
                         });

class TShiftTabTest : public TKeyboardTest, public testing::WithParamInterface<TProgramUnderTest> {};

TEST_P(TShiftTabTest, GoesBackThroughTheControlsAndRoundFromTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    if (IsSkipped())
        return;
    // From Button1 back round to Memo2, then to Memo1: typed text lands in
    // the box the focus is in, and a box reached by keyboard has its caret
    // at the start.
    Session.User.Keys({"shift+Tab"});
    Session.User.Type("<two>");
    Session.User.Keys({"shift+Tab"});
    Session.User.Type("<one>");
    const std::string Memo1Text = Session.User.CopyFocusedBox();
    EXPECT_TRUE(Memo1Text.starts_with("<one>Memo1")) << "Memo1 holds \"" << Memo1Text << "\"";
    // Back to Button1, which Space presses: the listing replaces both.
    Session.User.Keys({"shift+Tab", "space", "Tab", "Tab"});
    std::string Memo2Text;
    EXPECT_TRUE(PollUntil([&] { return (Memo2Text = Session.User.CopyFocusedBox()) == Memo2Listing; }))
        << "Memo2 holds \"" << Memo2Text << "\"";
}

INSTANTIATE_TEST_SUITE_P(, TShiftTabTest, testing::ValuesIn(OfThisPlatform({Linux, Win64Program()})),
                         [](const auto& Info) { return Info.param.Name; });

class TArrowKeyTest : public TKeyboardTest, public testing::WithParamInterface<TProgramUnderTest> {};

TEST_P(TArrowKeyTest, MoveOnFromTheButtonAndStayInABox)
{
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    if (IsSkipped())
        return;
    // Right and Down go on from Button1 to Memo1, Left and Up back round to Memo2.
    const struct {
        const char* Arrow;
        std::string Reached;
        const char* Back;
    } Moves[] = {{"Right", "Memo1\n", "shift+Tab"},
                 {"Left", "Memo2\n", "Tab"},
                 {"Down", "Memo1\n", "shift+Tab"},
                 {"Up", "Memo2\n", "Tab"}};
    for (const auto& Move : Moves) {
        Session.User.Keys({Move.Arrow});
        EXPECT_EQ(Session.User.CopyFocusedBox(), Move.Reached) << "after " << Move.Arrow;
        Session.User.Keys({Move.Back});
    }
    // In a box an arrow moves the caret: what is typed lands after the first letter.
    Session.User.Keys({"Right", "ctrl+Home", "Right"});
    Session.User.Type("x");
    EXPECT_EQ(Session.User.CopyFocusedBox(), "Mxemo1\n");
}

INSTANTIATE_TEST_SUITE_P(, TArrowKeyTest, testing::Values(Linux, Win64Program()),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

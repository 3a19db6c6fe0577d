// Enter on the focused button presses it, from either Enter key, as Space does.

#include <gtest/gtest.h>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Session.h"

using namespace Form1Layout;

namespace {

class TEnterKeyTest : public testing::TestWithParam<const char*> {};

TEST_P(TEnterKeyTest, PressesTheFocusedButton)
{
    TSession Session;
    Session.Start(LinuxProgram());
    TWindowId Form1 = Session.WaitForWindow("Form1");
    // Button1 comes first in the tab order, so it has the focus.
    Session.User.Focus(Form1);

    Session.User.Keys({GetParam()});
    // Nothing but the keyboard has touched the window: a box reached with Tab
    // still holds its initial line until the press has listed the table.
    Session.User.Keys({"Tab"});
    std::string Memo1Text;
    EXPECT_TRUE(PollUntil([&] { return (Memo1Text = Session.User.CopyFocusedBox()) == Memo1Listing; }))
        << "Memo1 holds \"" << Memo1Text << "\"";
    Session.User.Keys({"Tab"});
    EXPECT_EQ(Session.User.CopyFocusedBox(), Memo2Listing);
}

INSTANTIATE_TEST_SUITE_P(, TEnterKeyTest, testing::Values("Return", "KP_Enter"),
                         [](const auto& Info) { return std::string(Info.param); });

} // namespace

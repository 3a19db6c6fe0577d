// A control with TabStop = False is out of the keyboard order: Tab and
// Shift+Tab pass it by, a click still reaches it. The program here is the
// main one with Memo1 so marked in its form (written from the main form by
// tabstop/DeriveTabStopForm.cmake), on every backend. Only the keyboard
// moves the focus until the last check.

#include <gtest/gtest.h>

#include "Form1Layout.h"
#include "Session.h"
#include "ThisPlatform.h"
#include "WindowsPrograms.h"

using namespace Form1Layout;

namespace {

class TTabStopTest : public testing::TestWithParam<TProgramUnderTest> {};

TEST_P(TTabStopTest, TabAndShiftTabPassMemo1By)
{
    TSession Session;
    Session.Start(GetParam());
    TWindowId Form1 = Session.WaitForWindow("Form1");
    Session.User.Focus(Form1);

    // Button1 has the focus; the next stop is Memo2.
    Session.User.Keys({"Tab"});
    EXPECT_EQ(Session.User.CopyFocusedBox(), "Memo2\n");

    // Then round to Button1: what is typed goes nowhere, Space presses it.
    Session.User.Keys({"Tab"});
    Session.User.Type("x");
    Session.User.Keys({"space"});

    // Backwards from Button1 round to Memo2, which now holds its listing.
    Session.User.Keys({"shift+Tab"});
    EXPECT_EQ(Session.User.CopyFocusedBox(), Memo2Listing);

    // And on back to Button1: Space presses it again.
    Session.User.Keys({"shift+Tab"});
    Session.User.Type("y");
    Session.User.Keys({"space"});

    // Memo1 holds the listing and nothing typed, so it never had the focus;
    // a click gives it the focus, and Tab goes on from there to Memo2.
    auto Origin = Session.ClientOrigin(Form1);
    Session.User.Click(Form1, Origin.first + Memo1X, Origin.second + Memo1Y);
    EXPECT_EQ(Session.User.CopyFocusedBox(), Memo1Listing);
    Session.User.Keys({"Tab"});
    EXPECT_EQ(Session.User.CopyFocusedBox(), Memo2Listing);
}

INSTANTIATE_TEST_SUITE_P(Programs, TTabStopTest,
                         testing::ValuesIn(OfThisPlatform({TProgramUnderTest{"Linux", ROWMIRROR_TABSTOP_EXE, false},
                                                            WindowsTestProgram("Win64", "rowmirror_tabstop.exe"),
                                                            WindowsTestProgram("Win32", "rowmirror_tabstop.exe")})),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

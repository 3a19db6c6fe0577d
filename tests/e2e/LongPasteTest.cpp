// A paste of megabytes without a single space, into the real program: the
// box takes all of it, and the window still answers the user and a close
// request. (Such a paste once held the window for minutes.)

#include <gtest/gtest.h>

#include "Form1Layout.h"
#include "Session.h"

using namespace Form1Layout;

namespace {

TEST(TLongPasteTest, MegabytesWithoutSpacesLeaveTheWindowAnswering)
{
    TSession Session;
    Session.Start(ROWMIRROR_EXE);
    TWindowId Form1 = Session.WaitForWindow("Form1");
    Session.User.Focus(Form1);

    const std::string Text(4'000'000, 'x');
    Session.User.SetClipboard(Text);
    Session.User.Click(Form1, Memo1X, Memo1Y);
    Session.User.Keys({"ctrl+a", "ctrl+v"});

    // Copying it back waits until the box has taken the paste.
    EXPECT_TRUE(Session.User.CopyFocusedBox() == Text) << "Memo1 does not hold the pasted text";

    Session.X.SendDeleteWindow(Form1);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << "still running after the close request: " << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    EXPECT_EQ(Session.Program->Stderr(), "");
}

} // namespace

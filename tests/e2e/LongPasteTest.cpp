// A paste of megabytes without a single space, into the real program: the
// box takes all of it, and the window still answers the user and a close
// request. (Such a paste once held the window for minutes.)

#include <gtest/gtest.h>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Poll.h"
#include "Session.h"

using namespace Form1Layout;

namespace {

TEST(TLongPasteTest, MegabytesWithoutSpacesLeaveTheWindowAnswering)
{
    TSession Session;
    Session.Start(LinuxProgram());
    TWindowId Form1 = Session.WaitForWindow("Form1");
    Session.User.Focus(Form1);

    const std::string Text(4'000'000, 'x');
    Session.User.SetClipboard(Text);
    Session.User.Click(Form1, Memo1X, Memo1Y);
    Session.User.Keys({"ctrl+a", "ctrl+v", "ctrl+a"});

    // The box is read back through the selection that selecting all of it
    // makes: taking the clipboard now would cut the paste off at its source.
    TEnvironment Environment;
    Environment.Set("DISPLAY", Session.Server.Display());
    bool Taken = PollUntil([&] {
        return RunCommand({"xclip", "-o", "-selection", "primary"}, Environment).Stdout == Text;
    });
    EXPECT_TRUE(Taken) << "Memo1 never held the pasted text";

    Session.X.SendDeleteWindow(Form1);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << "still running after the close request: " << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    EXPECT_EQ(Session.Program->Stderr(), "");
}

} // namespace

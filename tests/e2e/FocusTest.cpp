// The focus comes back to the control the user left it in, however it got
// there: after a click into Memo1, minimising and restoring the window puts
// the next key into Memo1, not onto Button1, the first control reached by Tab.
// On Linux the window manager minimises and restores the window; Wine keeps
// its windows from window managers, so there the window is sent the system
// commands of its own minimise button and minimised bar.

#include <gtest/gtest.h>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Poll.h"
#include "Session.h"
#include "ThisPlatform.h"
#include "WindowsPrograms.h"

using namespace Form1Layout;

namespace {

class TFocusTest : public testing::TestWithParam<TProgramUnderTest> {
protected:
    TFocusTest() : Session(GetParam().Windows ? TSession::TWindowManager::None : TSession::TWindowManager::Jwm) {}

    void MinimiseAndRestore(TWindowId Form1)
    {
        if (!GetParam().Windows) {
            Session.User.Iconify(Form1);
            ASSERT_TRUE(PollUntil([&] { return !Session.X.Viewable(Form1); })) << "never minimised";
            Session.User.Activate(Form1);
            ASSERT_TRUE(PollUntil([&] { return Session.X.Viewable(Form1); })) << "never restored";
            return;
        }
        for (const char* Command : {"minimise", "restore"}) {
            Session.Wine->RunFormProbe({Command});
            const std::string Wanted = Command == std::string("minimise") ? "minimised" : "normal";
            ASSERT_TRUE(PollUntil([&] { return Session.Wine->ProbeForm1().State == Wanted; })) << "never " << Wanted;
        }
    }

    TSession Session;
};

TEST_P(TFocusTest, ReturnsToTheClickedBoxAfterMinimiseAndRestore)
{
    Session.Start(GetParam());
    TWindowId Form1 = Session.WaitForWindow("Form1");
    const auto [Left, Top] = Session.ClientOrigin(Form1);
    // Below its one line: the caret goes to the end of its text.
    Session.User.Click(Form1, Left + Memo1X, Top + Memo1Y);
    Session.User.Type("<a>");
    ASSERT_NO_FATAL_FAILURE(MinimiseAndRestore(Form1));
    // Wine's window takes the keys under the pointer; Focus puts it there.
    Session.User.Focus(Form1);
    // Space on Button1 would list the table in both boxes.
    Session.User.Keys({"space"});
    Session.User.Type("<b>");
    std::string Memo1Text;
    EXPECT_TRUE(PollUntil([&] {
        Memo1Text = Session.User.CopyFocusedBox();
        return Memo1Text.starts_with("Memo1") && Memo1Text.ends_with("<a> <b>");
    }))
        << "the focused box holds \"" << Memo1Text << "\"";
}

INSTANTIATE_TEST_SUITE_P(, TFocusTest,
                         testing::ValuesIn(
                             OfThisPlatform({TProgramUnderTest{"Linux", LinuxProgram(), false}, Win64Program()})),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

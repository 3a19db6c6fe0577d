// A paste of megabytes without a single space, into the real program: the
// box takes all of it, and the window still answers the user and a close
// request. (Such a paste once held the window for minutes.)

#include <gtest/gtest.h>

#include <algorithm>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Poll.h"
#include "Session.h"
#include "ThisPlatform.h"
#include "WindowsPrograms.h"

using namespace Form1Layout;

namespace {

struct TPasteCase {
    TProgramUnderTest Program;
    std::size_t Size;
};

void PrintTo(const TPasteCase& Case, std::ostream* Out)
{
    *Out << Case.Program.Name << ", " << Case.Size << " bytes";
}

class TLongPasteTest : public testing::TestWithParam<TPasteCase> {};

TEST_P(TLongPasteTest, MegabytesWithoutSpacesLeaveTheWindowAnswering)
{
    TSession Session;
    Session.Start(GetParam().Program);
    TWindowId Form1 = Session.WaitForWindow("Form1");
    const auto Origin = Session.ClientOrigin(Form1);
    Session.User.Focus(Form1);

    const std::string Text(GetParam().Size, 'x');
    Session.User.SetClipboard(Text);
    Session.User.Click(Form1, Origin.first + Memo1X, Origin.second + Memo1Y);
    Session.User.Keys({"ctrl+a", "ctrl+v", "ctrl+a"});

    if (GetParam().Program.Windows) {
        // Wine gives the selection to no one: once the box holds as much as
        // was pasted, the clipboard is free to carry it back.
        bool Pasted = PollUntil([&] {
            auto Controls = Session.WineSession().ProbeForm1().Controls;
            return std::any_of(Controls.begin(), Controls.end(), [&](const auto& Control) {
                return Control.TextLength == static_cast<long>(Text.size());
            });
        });
        ASSERT_TRUE(Pasted) << "Memo1 never held as much as was pasted";
        EXPECT_TRUE(Session.User.CopyFocusedBox() == Text) << "Memo1 holds something else than was pasted";
    } else {
        // The box is read back through the selection that selecting all of it
        // makes: taking the clipboard now would cut the paste off at its source.
        TEnvironment Environment;
        Environment.Set("DISPLAY", Session.Server.Display());
        bool Taken = PollUntil([&] {
            return RunCommand({"xclip", "-o", "-selection", "primary"}, Environment).Stdout == Text;
        });
        EXPECT_TRUE(Taken) << "Memo1 never held the pasted text";
    }

    Session.X.SendDeleteWindow(Form1);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << "still running after the close request: " << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    if (!GetParam().Program.Windows) {
        EXPECT_EQ(Session.Program->Stderr(), "");
    }
}

// A megabyte for the Windows program: 100 KB once froze it for two minutes.
INSTANTIATE_TEST_SUITE_P(Programs, TLongPasteTest,
                         testing::ValuesIn(OfThisPlatform({TPasteCase{{"Linux", LinuxProgram(), false}, 4'000'000},
                                                            TPasteCase{Win64Program(), 1'000'000}},
                                                           &TPasteCase::Program)),
                         [](const auto& Info) { return Info.param.Program.Name; });

} // namespace

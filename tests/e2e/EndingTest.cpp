// The program ends in other ways than by its window's close button: when
// another client destroys its window or the session asks it to end, it
// ends as if closed, with status 0 and nothing said; when its display goes
// away, it says so in one line, as at start-up, and fails with status 1.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

#include "LinuxProgram.h"
#include "Process.h"
#include "Session.h"
#include "XServer.h"

namespace {

enum class TEnding { WindowDestroyed, AskedToEnd, AskedTwice };

struct TEndingCase {
    TEnding Ending;
    const char* Name;
};

void PrintTo(const TEndingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TEndingTest : public testing::TestWithParam<TEndingCase> {};

TEST_P(TEndingTest, EndsAsIfClosed)
{
    TSession Session;
    Session.Start(LinuxProgram());
    TWindowId Form1 = Session.WaitForWindow("Form1");

    if (GetParam().Ending == TEnding::WindowDestroyed) {
        TEnvironment Environment;
        Environment.Set("DISPLAY", Session.Server.Display());
        TCommandResult Closed = RunCommand({"xdotool", "windowclose", std::to_string(Form1)}, Environment);
        ASSERT_TRUE(ExitedWith(Closed.Outcome, 0)) << Closed.Stderr;
    } else {
        kill(Session.Program->Pid(), SIGTERM);
        // Impatient: the second may come while the first is being handled,
        // or once the window has closed and the program is on its way out.
        if (GetParam().Ending == TEnding::AskedTwice)
            kill(Session.Program->Pid(), SIGTERM);
    }

    std::optional<int> Status = Session.Program->WaitStatus();
    ASSERT_TRUE(Status) << "still running after its window was " << GetParam().Name;
    EXPECT_TRUE(ExitedWith(*Status, 0)) << DescribeStatus(*Status);
    EXPECT_EQ(Session.Program->Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(, TEndingTest,
                         testing::Values(TEndingCase{TEnding::WindowDestroyed, "WindowDestroyedByAnotherClient"},
                                         TEndingCase{TEnding::AskedToEnd, "AskedToEndBySigterm"},
                                         TEndingCase{TEnding::AskedTwice, "AskedToEndBySigtermTwice"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// No session here: its own connections to the server would not survive the
// server either.
TEST(TDisplayGoneTest, SaysSoInOneLineAndFails)
{
    TXvfb Server;
    TTempDir Runtime;
    TChildProcess Program({LinuxProgram()}, ProgramEnvironment(Server.Display(), Runtime));
    {
        TXConnection X(Server.Display());
        ASSERT_TRUE(PollUntil([&] { return !X.ViewableWindowsNamed("Form1").empty() || !Program.Running(); }));
        ASSERT_TRUE(Program.Running()) << Program.Describe();
    }

    Server.Stop();

    std::optional<int> Status = Program.WaitStatus();
    ASSERT_TRUE(Status) << "still running without its display";
    EXPECT_TRUE(ExitedWith(*Status, 1)) << DescribeStatus(*Status);
    std::string Said = Program.Stderr();
    EXPECT_EQ(std::count(Said.begin(), Said.end(), '\n'), 1) << Said;
    EXPECT_NE(Said.find(Server.Display()), std::string::npos) << Said;
}

} // namespace

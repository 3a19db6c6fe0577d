// Started with little address space, the program shows its window or says
// in one line what failed, as it is: the display works all along, so no
// line may blame it.

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "LinuxProgram.h"
#include "Poll.h"
#include "Process.h"
#include "Session.h"
#include "XClient.h"
#include "XServer.h"

namespace {

// From too little for the program's libraries to enough for its window.
class TLowMemoryTest : public testing::TestWithParam<int> {};

TEST_P(TLowMemoryTest, ShowsTheFormOrSaysWhatFailed)
{
    TXvfb Server;
    TXConnection X(Server.Display());
    TTempDir Runtime;
    TChildProcess Program({"prlimit", "--as=" + std::to_string(GetParam() * 1024L * 1024L), "--", LinuxProgram()},
                          ProgramEnvironment(Server.Display(), Runtime));
    bool Shown = false;
    ASSERT_TRUE(PollUntil([&] { return (Shown = !X.ViewableWindowsNamed("Form1").empty()) || !Program.Running(); }))
        << "hangs: " << Program.Describe();
    if (Shown)
        ::kill(Program.Pid(), SIGTERM);
    auto Status = Program.WaitStatus();
    ASSERT_TRUE(Status) << "hangs: " << Program.Describe();
    ASSERT_TRUE(WIFEXITED(*Status)) << Program.Describe();
    if (Shown && ExitedWith(*Status, 0))
        return;
    const std::string Said = Program.Stderr();
    EXPECT_FALSE(ExitedWith(*Status, 0)) << Program.Describe();
    EXPECT_EQ(Said.find('\n'), Said.size() - 1) << "one line: " << Program.Describe();
    EXPECT_EQ(Said.find("display"), std::string::npos) << Program.Describe();
}

INSTANTIATE_TEST_SUITE_P(Megabytes, TLowMemoryTest, testing::Values(64, 72, 76, 80, 84, 88, 96, 112, 128),
                         [](const testing::TestParamInfo<int>& Info) { return std::to_string(Info.param) + "MB"; });

} // namespace

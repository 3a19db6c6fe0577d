// The Win32 backend's controls whose window Windows destroyed with their
// parent (wine/OrphanControls.cpp), and its memo's long lines
// (wine/MemoLongLines.cpp): each program checks from inside and says "ok".

#include <gtest/gtest.h>

#include <algorithm>

#include "Session.h"
#include "WindowsPrograms.h"

namespace {

// Runs one test program to its end and asks for two things: exit status 0 and exactly one line on
// stdout. The status is checked first, so a failure shows both output streams through Describe.
void ExpectSaysOk(const TProgramUnderTest& Program)
{
    TSession Session;
    Session.StartWindows(Program.Executable);
    auto Outcome = Session.Program->WaitStatus();
    // Outcome is empty if the program outlives the wait, and must not be dereferenced then. ASSERT
    // leaves only this function, which is enough because neither caller does anything after it.
    ASSERT_TRUE(Outcome) << "still running: " << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    std::string Said = Session.Program->Stdout();
    // A line may end in CR LF here: "ok\r\n" becomes "ok\n", and a plain "ok\n" passes unchanged.
    std::erase(Said, '\r');
    EXPECT_EQ(Said, "ok\n");
}

class TOrphanControlsTest : public testing::TestWithParam<TProgramUnderTest> {};

TEST_P(TOrphanControlsTest, LetGoOfWindowsDestroyedWithTheirParent)
{
    ExpectSaysOk(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Programs, TOrphanControlsTest,
                         testing::Values(WindowsTestProgram("Win64", "orphan_controls.exe"),
                                         WindowsTestProgram("Win32", "orphan_controls.exe")),
                         [](const auto& Info) { return Info.param.Name; });

class TMemoLongLinesTest : public testing::TestWithParam<TProgramUnderTest> {};

TEST_P(TMemoLongLinesTest, EveryWayInFollowsOneRuleAndAFailedRemakeChangesNothing)
{
    ExpectSaysOk(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Programs, TMemoLongLinesTest,
                         testing::Values(WindowsTestProgram("Win64", "memo_long_lines.exe"),
                                         WindowsTestProgram("Win32", "memo_long_lines.exe")),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

// The Win32 backend's controls whose window Windows destroyed with their
// parent: wine/OrphanControls.cpp checks them from inside and says "ok".

#include <gtest/gtest.h>

#include <algorithm>

#include "Session.h"
#include "WindowsPrograms.h"

namespace {

class TOrphanControlsTest : public testing::TestWithParam<TProgramUnderTest> {};

TEST_P(TOrphanControlsTest, LetGoOfWindowsDestroyedWithTheirParent)
{
    TSession Session;
    Session.StartWindows(GetParam().Executable);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << "still running: " << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    std::string Said = Session.Program->Stdout();
    std::erase(Said, '\r');
    EXPECT_EQ(Said, "ok\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, TOrphanControlsTest,
                         testing::Values(WindowsTestProgram("Win64", "orphan_controls.exe"),
                                         WindowsTestProgram("Win32", "orphan_controls.exe")),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

// Test programs of the Win32 backend, run under Wine: a click that takes its
// own button or form away (wine/ClickTakesItsButton.cpp) and a form class
// that cannot be registered (wine/ClassFailure.cpp) are checked from inside
// and say "ok"; a message queue that fails (wine/LoopFailure.cpp) shows a
// box and ends with exit code 1.

#include <gtest/gtest.h>

#include <algorithm>

#include "ErrorBoxChecks.h"
#include "Session.h"
#include "WindowsPrograms.h"

namespace {

class TWin32BackendProgramTest : public testing::TestWithParam<TProgramUnderTest> {};

TEST_P(TWin32BackendProgramTest, SaysOk)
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

INSTANTIATE_TEST_SUITE_P(ClickTakesItsButton, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "click_takes_its_button.exe")),
                         [](const auto& Info) { return Info.param.Name; });
INSTANTIATE_TEST_SUITE_P(ClassFailure, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "class_failure.exe")),
                         [](const auto& Info) { return Info.param.Name; });

TEST(TWindowsLoopFailureTest, ShowsABoxAndFails)
{
    TSession Session;
    Session.Start(WindowsTestProgram("Win64", "loop_failure.exe"));
    ASSERT_NO_FATAL_FAILURE(ExpectOneErrorBoxThenACleanExit(Session, "Application Error", 1));
}

} // namespace

// A Win32 backend's message queue that fails (wine/LoopFailure.cpp): the
// program shows a box and ends with exit code 1.

#include <gtest/gtest.h>

#include "ErrorBoxChecks.h"
#include "Session.h"
#include "WindowsPrograms.h"

namespace {

TEST(TWindowsLoopFailureTest, ShowsABoxAndFails)
{
    TSession Session;
    Session.Start(WindowsTestProgram("Win64", "loop_failure.exe"));
    ASSERT_NO_FATAL_FAILURE(ExpectOneErrorBoxThenACleanExit(Session, "Application Error", 1));
}

} // namespace

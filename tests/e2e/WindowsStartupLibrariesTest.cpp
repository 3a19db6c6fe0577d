// What the Windows programs load at start-up beyond what a window needs. The
// stack protector's guard is drawn by the system's random number generator,
// not through the CryptoAPI as libssp would (its provider and two more
// libraries, 6 % of the start under Wine), which Wine's log of loaded
// libraries shows.

#include <gtest/gtest.h>

#include "Session.h"
#include "WindowsPrograms.h"

namespace {

class TWindowsStartupLibrariesTest : public testing::TestWithParam<TProgramUnderTest> {};

TEST_P(TWindowsStartupLibrariesTest, LoadNoCryptoApiProvider)
{
    TSession Session;
    WineSetup::Require(GetParam().Executable);
    TEnvironment Environment = Session.WineSession().Environment();
    Environment.Set("WINEDEBUG", "+loaddll");
    Session.Program =
        std::make_unique<TChildProcess>(Session.WineSession().Command(GetParam().Executable), Environment);
    TWindowId Form1 = Session.WaitForWindow("Form1");
    Session.X.SendDeleteWindow(Form1);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << Session.Program->Describe();
    const std::string Log = Session.Program->Stderr();
    ASSERT_NE(Log.find("Loaded L\""), std::string::npos) << "no log of loaded libraries: " << Log;
    EXPECT_EQ(Log.find("rsaenh.dll"), std::string::npos) << Log;
}

INSTANTIATE_TEST_SUITE_P(Programs, TWindowsStartupLibrariesTest, testing::Values(Win64Program(), Win32Program()),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

// The Win32 backend's own tests (tests/e2e/wine/), a GoogleTest program of
// each Windows build, run under Wine: each of its tests that fails fails
// here with what it said. The 32-bit build runs under qemu-i386, several
// times slower, so it runs the tests of controls outliving their window,
// the memo's long lines, the long-line box beside the system's EDIT and the
// runtime's throwing functions; the 64-bit build runs them all.

#include <gtest/gtest.h>

#include <string>

#include "Session.h"
#include "WindowsGoogleTest.h"
#include "WindowsPrograms.h"

namespace {

struct TBackendRun {
    std::string Build;
    std::string Filter;
};

void PrintTo(const TBackendRun& Run, std::ostream* Out)
{
    *Out << Run.Build << (Run.Filter.empty() ? "" : ": ") << Run.Filter;
}

class TWin32BackendTest : public testing::TestWithParam<TBackendRun> {};

TEST_P(TWin32BackendTest, EveryTestPassesUnderWine)
{
    TSession Session;
    ExpectEveryTestPassed(RunWindowsTests(
        Session, WindowsTestProgram(GetParam().Build, "win32_backend_tests.exe").Executable, GetParam().Filter));
}

INSTANTIATE_TEST_SUITE_P(, TWin32BackendTest,
                         testing::Values(TBackendRun{"Win64", ""},
                                         TBackendRun{"Win32", "TOrphanControlsTest.*:TMemoLongLinesTest.*:"
                                                              "TLongLineBoxParityTest.*:TLeanRuntimeTest.*"}),
                         [](const auto& Info) { return Info.param.Build; });

// Wine takes the user's language from the locale, as a desktop session sets it.
TEST(TWindowsMemoMenusTest, SpeakTheUsersGermanUnderAGermanLocale)
{
    TSession Session;
    TEnvironment German = Session.WineSession().Environment();
    German.Set("LANG", "de_DE.UTF-8").Set("LC_ALL", "de_DE.UTF-8");
    ExpectEveryTestPassed(RunWindowsTests(Session, WindowsTestProgram("Win64", "win32_backend_tests.exe").Executable,
                                          "TMemoMenusTest.TheOwnBoxSpeaksTheUsersLanguage", German));
}

} // namespace

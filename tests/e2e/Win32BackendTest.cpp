// The Win32 backend's own tests (tests/e2e/wine/), a GoogleTest program of
// each Windows build, run under Wine: each of its tests that fails fails
// here with what it said. The 32-bit build runs under qemu-i386, several
// times slower, so it runs the tests of controls outliving their window,
// the memo's long lines, the long-line box beside the system's EDIT, the
// runtime's throwing functions, the keys that move the focus, forms placed
// by code and window states; the 64-bit build runs them all. And the box
// beside the EDIT in the scripts that want fonts of their own, a program
// apart (wine/ScriptScreens.cpp).

#include <gtest/gtest.h>

#include <filesystem>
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
                                                              "TLongLineBoxParityTest.*:TLeanRuntimeTest.*:"
                                                              "TKeyboardNavigationTest.*:TPlacedByCodeTest.*:"
                                                              "TWindowStateTest.*"}),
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

// Arabic, Hebrew with digits, Devanagari, Thai, CJK and emoji in the box and
// in an EDIT beside it, in the prefix with fonts for them (the test list
// gives it this test alone); the picture of every pair is kept beside the
// other screenshots.
TEST(TWindowsScriptScreensTest, LongLineBoxDrawsEveryScriptAsTheEdit)
{
    const std::string Sheet = ROWMIRROR_SCREENSHOT_DIR "/e2e-win64-scripts";
    std::filesystem::remove(Sheet + ".bmp");
    TSession Session;
    TEnvironment Environment = Session.WineSession().Environment();
    Environment.Set("ROWMIRROR_SCRIPT_SHEET", "Z:" + Sheet + ".bmp");
    ExpectEveryTestPassed(
        RunWindowsTests(Session, WindowsTestProgram("Win64", "script_screens.exe").Executable, {}, Environment));
    // The bitmap's fourth byte is no alpha: Windows leaves it zero.
    const TCommandResult Converted = RunCommand({"convert", Sheet + ".bmp", "-alpha", "off", Sheet + ".png"}, {});
    EXPECT_TRUE(ExitedWith(Converted.Outcome, 0)) << Converted.Stderr;
}

} // namespace

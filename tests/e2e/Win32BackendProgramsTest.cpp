// Test programs of the Win32 backend, run under Wine, each checking from
// inside and saying "ok": its controls whose window Windows destroyed with
// their parent (wine/OrphanControls.cpp), its memo's long lines
// (wine/MemoLongLines.cpp), its context menu (wine/MemoMenus.cpp) and its
// text length (wine/MemoText.cpp), its long-line box beside the system's
// EDIT (wine/LongLineBoxParity.cpp) and that box's editing
// (wine/LongLineBoxEdits.cpp), a click that takes its own button or form
// away (wine/ClickTakesItsButton.cpp), the keys that move the focus and
// press a button (wine/KeyboardNavigation.cpp), a form moved by code kept on
// the screen and one moved by the user left where it is
// (wine/PlacedByCode.cpp), a form class that cannot be registered
// (wine/ClassFailure.cpp), the C++ runtime's throwing functions as the
// Windows programs define them (wine/LeanRuntime.cpp), and a window shown in
// each window state (wine/WindowState.cpp);
// and the box beside the EDIT in the scripts that want fonts of their own
// (wine/ScriptScreens.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

const auto ByName = [](const auto& Info) { return Info.param.Name; };

INSTANTIATE_TEST_SUITE_P(OrphanControlsLetGoOfWindowsDestroyedWithTheirParent, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "orphan_controls.exe"),
                                         WindowsTestProgram("Win32", "orphan_controls.exe")),
                         ByName);
INSTANTIATE_TEST_SUITE_P(MemoLongLinesFollowOneRuleAndAFailedRemakeChangesNothing, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "memo_long_lines.exe"),
                                         WindowsTestProgram("Win32", "memo_long_lines.exe")),
                         ByName);
INSTANTIATE_TEST_SUITE_P(LongLineBoxAnswersDrawsAndPlacesItsTextAsTheEdit, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "long_line_box_parity.exe"),
                                         WindowsTestProgram("Win32", "long_line_box_parity.exe")),
                         ByName);
INSTANTIATE_TEST_SUITE_P(MemoMenusSpeakTheUsersLanguageAndComeBeforeALongPaste, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "memo_menus.exe")), ByName);
// Wine takes the user's language from the locale, as a desktop session sets it.
TEST(TWindowsMemoMenusTest, SpeakTheUsersGermanUnderAGermanLocale)
{
    const TProgramUnderTest Program = WindowsTestProgram("Win64", "memo_menus.exe");
    WineSetup::Require(Program.Executable);
    TSession Session;
    TEnvironment German = Session.WineSession().Environment();
    German.Set("LANG", "de_DE.UTF-8").Set("LC_ALL", "de_DE.UTF-8");
    std::vector<std::string> Command = Session.Wine->Command(Program.Executable);
    Command.push_back("de");
    Session.Program = std::make_unique<TChildProcess>(Command, German);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << "still running: " << Session.Program->Describe();
    std::string Said = Session.Program->Stdout();
    std::erase(Said, '\r');
    EXPECT_EQ(Said, "ok\n") << Session.Program->Describe();
}

INSTANTIATE_TEST_SUITE_P(MemoTextLengthCountsWhatTextReads, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "memo_text.exe")), ByName);
INSTANTIATE_TEST_SUITE_P(RuntimeErrorsThrowWhatTheProgramCatches, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "lean_runtime.exe"),
                                         WindowsTestProgram("Win32", "lean_runtime.exe")),
                         ByName);
INSTANTIATE_TEST_SUITE_P(LongLineBoxEditsAsTheEdit, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "long_line_box_edits.exe")), ByName);
INSTANTIATE_TEST_SUITE_P(ClickTakesItsButton, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "click_takes_its_button.exe")), ByName);
INSTANTIATE_TEST_SUITE_P(KeysMoveTheFocusAndPressTheButtonAsTheirControlsWant, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "keyboard_navigation.exe"),
                                         WindowsTestProgram("Win32", "keyboard_navigation.exe")),
                         ByName);
INSTANTIATE_TEST_SUITE_P(FormsPlacedByCodeStayOnTheScreenAndByTheUserWhereTheyAre, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "placed_by_code.exe"),
                                         WindowsTestProgram("Win32", "placed_by_code.exe")),
                         ByName);
INSTANTIATE_TEST_SUITE_P(ClassFailure, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "class_failure.exe")), ByName);
INSTANTIATE_TEST_SUITE_P(WindowShowsInTheStateItWasGiven, TWin32BackendProgramTest,
                         testing::Values(WindowsTestProgram("Win64", "window_state.exe"),
                                         WindowsTestProgram("Win32", "window_state.exe")),
                         ByName);

// Arabic, Hebrew with digits, Devanagari, Thai, CJK and emoji in the box and
// in an EDIT beside it, in the prefix with fonts for them (the test list
// gives it this test alone); the picture of every pair is kept beside the
// other screenshots.
TEST(TWindowsScriptScreensTest, LongLineBoxDrawsEveryScriptAsTheEdit)
{
    const TProgramUnderTest Program = WindowsTestProgram("Win64", "script_screens.exe");
    const std::string Sheet = ROWMIRROR_SCREENSHOT_DIR "/e2e-win64-scripts";
    std::filesystem::remove(Sheet + ".bmp");
    WineSetup::Require(Program.Executable);
    TSession Session;
    const TEnvironment Environment = Session.WineSession().Environment();
    std::vector<std::string> Command = Session.Wine->Command(Program.Executable);
    Command.push_back("Z:" + Sheet + ".bmp");
    Session.Program = std::make_unique<TChildProcess>(Command, Environment);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << "still running: " << Session.Program->Describe();
    std::string Said = Session.Program->Stdout();
    std::erase(Said, '\r');
    EXPECT_EQ(Said, "ok\n") << Session.Program->Describe();
    // The bitmap's fourth byte is no alpha: Windows leaves it zero.
    const TCommandResult Converted = RunCommand({"convert", Sheet + ".bmp", "-alpha", "off", Sheet + ".png"}, {});
    EXPECT_TRUE(ExitedWith(Converted.Outcome, 0)) << Converted.Stderr;
}

} // namespace

// Starting the program: it comes up on any X server, however busy the
// machine; without a usable display it says why in one line and fails with
// status 1, never an abort; it takes no arguments, so Qt's own have no
// effect; and a normal run writes nothing to stderr.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <stdexcept>

#include "Form1Layout.h"
#include "IconFile.h"
#include "LinuxProgram.h"
#include "Process.h"
#include "Session.h"
#include "XServer.h"

namespace {

int LinesIn(const std::string& Text)
{
    return static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}

// Keeps both cores busy until destroyed.
class TBusyMachine {
public:
    TBusyMachine()
    {
        for (int Core = 0; Core < 2; ++Core)
            FSpinners.push_back(
                std::make_unique<TChildProcess>(std::vector<std::string>{"sh", "-c", "while :; do :; done"},
                                                TEnvironment()));
    }

private:
    std::vector<std::unique_ptr<TChildProcess>> FSpinners;
};

// A fresh Xvfb resets whenever its last client leaves. The watcher connects
// anew for each look, as xdotool does in a script, so until the program is
// connected every look ends with a reset: the program has to come up through
// that.
TEST(TStartupTest, ComesUpOnFreshResettingServersWhileTheMachineIsBusy)
{
    constexpr int Starts = 10;
    TBusyMachine Busy;
    int Aborted = 0;
    int Failed = 0;
    std::string Failures;
    for (int Start = 1; Start <= Starts; ++Start) {
        TXvfb Server;
        TTempDir Runtime;
        TChildProcess Program({LinuxProgram()}, ProgramEnvironment(Server.Display(), Runtime));
        std::unique_ptr<TXConnection> Watcher;
        PollUntil([&] {
            if (!Program.Running())
                return true;
            try {
                auto Look = std::make_unique<TXConnection>(Server.Display());
                if (!Look->ViewableWindowsNamed("Form1").empty())
                    Watcher = std::move(Look);
            } catch (const std::runtime_error&) {
                // Caught the server in a reset: look again.
            }
            return Watcher != nullptr;
        });
        if (Watcher) {
            for (TWindowId W : Watcher->ViewableWindowsNamed("Form1"))
                Watcher->SendDeleteWindow(W);
        }
        auto Outcome = Program.WaitStatus();
        if (Outcome && WIFSIGNALED(*Outcome) && WTERMSIG(*Outcome) == SIGABRT)
            ++Aborted;
        if (!Watcher || !Outcome || !ExitedWith(*Outcome, 0) || !Program.Stderr().empty()) {
            ++Failed;
            Failures += "start " + std::to_string(Start) + (Watcher ? "" : " (no window)") + ": " +
                        Program.Describe() + "\n";
        }
    }
    EXPECT_EQ(Aborted, 0) << Failures;
    EXPECT_EQ(Failed, 0) << Failures;
}

struct TUnusableCase {
    const char* Name;
    const char* Display;        // nullptr: unset
    const char* Wayland;        // nullptr: unset
    const char* Platform;       // nullptr: unset
    const char* Mentioned;      // what the line has to name
};

void PrintTo(const TUnusableCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TUnusableDisplayTest : public testing::TestWithParam<TUnusableCase> {};

TEST_P(TUnusableDisplayTest, OneLineOnStderrAndStatusOne)
{
    const TUnusableCase& Case = GetParam();
    TTempDir Runtime;
    std::string Dead = UnusedDisplay();
    TEnvironment Environment = ProgramEnvironment(Case.Display ? Case.Display : "", Runtime);
    if (!Case.Display)
        Environment.Unset("DISPLAY");
    else if (std::string_view(Case.Display) == "dead")
        Environment.Set("DISPLAY", Dead);
    if (Case.Wayland)
        Environment.Set("WAYLAND_DISPLAY", Case.Wayland);
    if (Case.Platform)
        Environment.Set("QT_QPA_PLATFORM", Case.Platform);

    TCommandResult Result = RunCommand({LinuxProgram()}, Environment);

    EXPECT_TRUE(ExitedWith(Result.Outcome, 1)) << DescribeStatus(Result.Outcome) << ": " << Result.Stderr;
    EXPECT_EQ(Result.Stdout, "");
    EXPECT_EQ(LinesIn(Result.Stderr), 1) << Result.Stderr;
    EXPECT_TRUE(Result.Stderr.ends_with('\n')) << Result.Stderr;
    std::string Mentioned = std::string_view(Case.Mentioned) == "dead" ? Dead : Case.Mentioned;
    EXPECT_NE(Result.Stderr.find(Mentioned), std::string::npos) << Result.Stderr;
}

INSTANTIATE_TEST_SUITE_P(
    , TUnusableDisplayTest,
    testing::Values(TUnusableCase{"NoDisplay", nullptr, nullptr, nullptr, "DISPLAY"},
                    TUnusableCase{"DeadDisplay", "dead", nullptr, nullptr, "dead"},
                    TUnusableCase{"DeadDisplayNamingX11", "dead", nullptr, "xcb", "dead"},
                    TUnusableCase{"StaleWaylandWithoutDisplay", nullptr, "wayland-rowmirror-gone", nullptr,
                                  "wayland-rowmirror-gone"},
                    TUnusableCase{"UnknownPlatform", "dead", nullptr, "no-such-platform", "no-such-platform"},
                    TUnusableCase{"WaylandPlatformWithoutServer", nullptr, "wayland-rowmirror-gone", "wayland",
                                  "wayland"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Qt would take these as its own: another title, another platform (offscreen,
// where no one sees the window), right-to-left layout.
TEST(TStartupTest, QtsCommandLineOptionsHaveNoEffect)
{
    TSession Session;
    Session.Program = std::make_unique<TChildProcess>(
        std::vector<std::string>{LinuxProgram(), "-qwindowtitle", "Renamed", "-platform", "offscreen", "-reverse"},
        ProgramEnvironment(Session.Server.Display(), Session.Runtime));
    TWindowId Form1 = Session.WaitForWindow("Form1");
    EXPECT_EQ(Session.X.RectOf(Form1), Form1Layout::Outer);
    EXPECT_TRUE(Session.X.WindowsNamed("Renamed").empty());

    Session.X.SendDeleteWindow(Form1);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
}

// As under sudo or cron: no XDG_RUNTIME_DIR, which Qt would warn about.
TEST(TStartupTest, ANormalRunWritesNothingToStderr)
{
    TSession Session;
    TEnvironment Environment = ProgramEnvironment(Session.Server.Display(), Session.Runtime);
    Environment.Unset("XDG_RUNTIME_DIR");
    Session.Program = std::make_unique<TChildProcess>(std::vector<std::string>{LinuxProgram()}, Environment);
    TWindowId Form1 = Session.WaitForWindow("Form1");
    Session.User.Click(Form1, Form1Layout::Button1X, Form1Layout::Button1Y);

    Session.X.SendDeleteWindow(Form1);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    EXPECT_EQ(Session.Program->Stdout(), "");
    EXPECT_EQ(Session.Program->Stderr(), "");
}

// The window's icon, as the window manager is given it, is the icon file's
// picture pixel for pixel, whoever decodes it.
TEST(TStartupTest, TheWindowOffersTheProgramsIcon)
{
    TSession Session;
    Session.Start(LinuxProgram());
    TWindowId Form1 = Session.WaitForWindow("Form1");
    std::vector<TIconImage> Icons;
    ASSERT_TRUE(PollUntil([&] { return !(Icons = Session.X.IconsOf(Form1)).empty(); })) << "no icon";
    ASSERT_EQ(Icons.size(), 1u);
    EXPECT_EQ(Icons[0].Width, 32);
    EXPECT_EQ(Icons[0].Height, 32);
    EXPECT_TRUE(Icons[0].Argb == ProgramIconPicture().Argb) << "the window's icon is not the program's";
}

} // namespace

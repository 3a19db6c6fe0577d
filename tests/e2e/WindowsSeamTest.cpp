// The Windows programs' side of the native seam that only they have, seen
// from outside under Wine through the seam programs (tests/e2e/seam/): the
// place a maximised window is given, and the start-up's own failure.

#include <gtest/gtest.h>

#include <optional>

#include "ErrorBoxChecks.h"
#include "Poll.h"
#include "Session.h"
#include "WindowsPrograms.h"

namespace {

// With a taskbar along the top of the screen, the place a maximised window
// is given is where it goes when restored, on the screen, not 40 pixels
// lower. `start /max` runs 64-bit programs only.
TEST(TWindowsPlacementTest, APlaceGivenWhileMaximisedHoldsBelowATopTaskbar)
{
    const TProgramUnderTest Program = Win64SeamProgram();
    TSession Session;
    // What a panel at the top tells other programs; the test's own
    // connection keeps the server, and with it the property, alive.
    TEnvironment Environment;
    Environment.Set("DISPLAY", Session.Server.Display());
    ASSERT_TRUE(ExitedWith(RunCommand({"xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                                       "0, 40, 1280, 984"},
                                      Environment)
                               .Outcome,
                           0));
    Session.StartWindows(Program.Executable, "/max");
    TWindowId Window = Session.WaitForWindow("Seam 0/0");
    std::optional<TRect> Rect;
    EXPECT_TRUE(PollUntil([&] {
        Rect = Session.X.RectOf(Window);
        return Rect && Rect->Left == 120 && Rect->Top == 100;
    })) << "restored at " << (Rect ? *Rect : TRect{});
}

TEST(TWindowsStartupFailureTest, ShowsABoxThenExits)
{
    const TProgramUnderTest Program = Win64StartupFailureProgram();
    TSession Session;
    Session.Start(Program);
    ASSERT_NO_FATAL_FAILURE(ExpectOneErrorBoxThenACleanExit(Session, "Application Error", 1));
}

} // namespace

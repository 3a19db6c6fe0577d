// On X with monitors of different scales (QT_SCREEN_SCALE_FACTORS, as KDE
// sets it), a window that the window manager moves, or that the user drags
// by its title bar, to the monitor of twice the scale ends where it was put,
// twice its size in that monitor's pixels, and the pointer that dragged it
// is still on its title bar; and back on the first monitor likewise.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Poll.h"
#include "Session.h"

namespace {

// Side by side: L at scale 1, R, larger, at scale 2.
constexpr int LeftWidth = 1280;
constexpr int ScreenWidth = LeftWidth + 2000;
constexpr int ScreenHeight = 1200;
// Pixels of slack for Qt's rounding of half pixels at scale 2.
constexpr int Slack = 2;

struct TFramed {
    TRect Client;
    TFrameExtents Extents;
    TRect Frame() const
    {
        return {Client.Left - static_cast<int>(Extents.Left), Client.Top - static_cast<int>(Extents.Top),
                Client.Width + static_cast<int>(Extents.Left + Extents.Right),
                Client.Height + static_cast<int>(Extents.Top + Extents.Bottom)};
    }
};

std::ostream& operator<<(std::ostream& Out, const TFramed& Framed)
{
    return Out << "client " << Framed.Client << ", frame " << Framed.Frame();
}

bool Near(const TRect& A, const TRect& B)
{
    return std::abs(A.Left - B.Left) <= Slack && std::abs(A.Top - B.Top) <= Slack &&
           std::abs(A.Width - B.Width) <= Slack && std::abs(A.Height - B.Height) <= Slack;
}

class TMonitorScalesTest : public testing::Test {
protected:
    void SetUp() override
    {
        TEnvironment Display;
        Display.Set("DISPLAY", Session.Server.Display());
        // L takes the screen's one output, so that no monitor of the whole screen is left beside the two.
        for (const std::vector<std::string>& Command :
             {std::vector<std::string>{"xrandr", "--setmonitor", "L", "1280/338x1024/270+0+0", "screen"},
              std::vector<std::string>{"xrandr", "--setmonitor", "R", "2000/528x1200/317+1280+0", "none"}}) {
            const TCommandResult Result = RunCommand(Command, Display);
            ASSERT_TRUE(ExitedWith(Result.Outcome, 0)) << Command[2] << ": " << Result.Stderr;
        }
        TEnvironment Environment = ProgramEnvironment(Session.Server.Display(), Session.Runtime);
        Environment.Set("QT_SCREEN_SCALE_FACTORS", "L=1;R=2");
        Session.Program = std::make_unique<TChildProcess>(std::vector<std::string>{LinuxProgram()}, Environment);
        Form1 = Session.WaitForWindow("Form1");
        Start = Settled();
        ASSERT_TRUE(Start) << "the window was never framed";
        ASSERT_EQ(Start->Frame(), Form1Layout::Outer) << *Start;
    }

    // Framed, and the same a quarter of a second later.
    std::optional<TFramed> Settled()
    {
        std::optional<TFramed> Now;
        auto Look = [&]() -> std::optional<TFramed> {
            auto Client = Session.X.RectOf(Form1);
            auto Extents = Session.X.FrameExtentsOf(Form1);
            if (!Client || !Extents)
                return std::nullopt;
            return TFramed{*Client, *Extents};
        };
        PollUntil([&] {
            auto Before = Look();
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            Now = Look();
            return Before && Now && Before->Client == Now->Client;
        });
        return Now;
    }

    // Where the window's own area is, and how large its frame: at twice
    // the scale, the same size in Qt's pixels is twice as many of the screen's.
    static TRect PlaceAndSize(const TFramed& Framed)
    {
        return {Framed.Client.Left, Framed.Client.Top, Framed.Frame().Width, Framed.Frame().Height};
    }

    TSession Session{TSession::TWindowManager::Openbox, ScreenWidth, ScreenHeight};
    TWindowId Form1 = 0;
    std::optional<TFramed> Start;
};

TEST_F(TMonitorScalesTest, AWindowTheWindowManagerMovesEndsWhereItWasPut)
{
    const struct {
        const char* What;
        int Left, Top, Times;
    } Moves[] = {{"to the monitor of scale 2", LeftWidth + 220, 200, 2}, {"back to scale 1", 300, 150, 1}};
    for (const auto& Move : Moves) {
        SCOPED_TRACE(Move.What);
        Session.User.MoveWindow(Form1, Move.Left, Move.Top);
        const std::optional<TFramed> Now = Settled();
        ASSERT_TRUE(Now);
        const TRect Wanted{Move.Left, Move.Top, Start->Frame().Width * Move.Times, Start->Frame().Height * Move.Times};
        EXPECT_PRED2(Near, PlaceAndSize(*Now), Wanted) << *Now;
    }
}

TEST_F(TMonitorScalesTest, AWindowDraggedByItsTitleBarStaysUnderThePointer)
{
    const std::pair<int, int> Grip{Start->Frame().Left + 100,
                                   Start->Frame().Top + static_cast<int>(Start->Extents.Top) / 2};
    const std::pair<int, int> Dropped{Grip.first + 1300, Grip.second + 100};
    Session.User.Drag(Grip, Dropped, 20);
    const std::optional<TFramed> Now = Settled();
    ASSERT_TRUE(Now);
    const auto [X, Y] = Session.User.Pointer();
    EXPECT_EQ(std::make_pair(X, Y), Dropped);
    const TRect Frame = Now->Frame();
    EXPECT_NEAR(X - Frame.Left, Grip.first - Start->Frame().Left, Slack) << *Now;
    EXPECT_NEAR(Y - Frame.Top, Grip.second - Start->Frame().Top, Slack) << *Now;
    EXPECT_TRUE(X >= Frame.Left && X < Frame.Left + Frame.Width && Y >= Frame.Top && Y < Now->Client.Top)
        << "the pointer at " << X << "," << Y << " is off the title bar: " << *Now;
    EXPECT_NEAR(Frame.Width, Start->Frame().Width * 2, Slack) << *Now;
    EXPECT_NEAR(Frame.Height, Start->Frame().Height * 2, Slack) << *Now;
}

} // namespace

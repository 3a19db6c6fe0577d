// Scaled up on a screen with a panel, the window opens whole: its outer
// frame lies inside the work area (the screen less the panel), moved from
// its designed place only when that place would leave part of it off the
// work area, and then on each axis only as far as it must. A window larger
// than the work area keeps its top-left corner in it (jwm goes further and
// keeps windows to the work area's size). Scaled by Qt
// (QT_SCALE_FACTOR) and by the desktop's resolution (Xft.dpi).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Poll.h"
#include "Session.h"

namespace {

enum class TScaledBy { QtScaleFactor, XftDpi };

struct TCase {
    int ScreenWidth;
    int ScreenHeight;
    int Percent;
    TScaledBy By;
};

std::ostream& operator<<(std::ostream& Out, const TCase& Case)
{
    return Out << Case.ScreenWidth << "x" << Case.ScreenHeight << " at " << Case.Percent << " % by "
               << (Case.By == TScaledBy::XftDpi ? "Xft.dpi" : "QT_SCALE_FACTOR");
}

// The frame in root coordinates, from the client area and the extents the
// window manager announced; nothing until both are known.
std::optional<TRect> FrameOf(const TXConnection& X, TWindowId W)
{
    auto Client = X.RectOf(W);
    auto Extents = X.FrameExtentsOf(W);
    if (!Client || !Extents)
        return std::nullopt;
    return TRect{Client->Left - static_cast<int>(Extents->Left), Client->Top - static_cast<int>(Extents->Top),
                 Client->Width + static_cast<int>(Extents->Left + Extents->Right),
                 Client->Height + static_cast<int>(Extents->Top + Extents->Bottom)};
}

// One axis: where the frame starts, given where it was designed to start,
// its length, and the work area's span. Pixels of slack for Qt's rounding
// of scaled frames.
void ExpectPlacedOnAxis(const char* Axis, int Start, int Length, int Designed, int AreaStart, int AreaLength)
{
    SCOPED_TRACE(Axis);
    constexpr int Slack = 2;
    const int AreaEnd = AreaStart + AreaLength;
    if (Length > AreaLength) {
        EXPECT_EQ(Start, AreaStart) << "larger than the work area: its start is the work area's";
        return;
    }
    EXPECT_GE(Start, AreaStart);
    EXPECT_LE(Start + Length, AreaEnd);
    if (Designed >= AreaStart && Designed + Length <= AreaEnd - Slack)
        EXPECT_NEAR(Start, Designed, Slack) << "fits where designed, yet moved";
    else
        EXPECT_NEAR(Start + Length, AreaEnd, Slack) << "moved further than it had to";
}

class TWorkAreaTest : public testing::TestWithParam<TCase> {};

TEST_P(TWorkAreaTest, TheScaledWindowOpensWhollyInsideTheWorkArea)
{
    const TCase Case = GetParam();
    TSession Session(TSession::TWindowManager::JwmWithPanel, Case.ScreenWidth, Case.ScreenHeight);
    const TRect Expected{0, 0, Case.ScreenWidth, Case.ScreenHeight - TSession::PanelHeight};
    std::optional<TRect> WorkArea;
    ASSERT_TRUE(PollUntil([&] { return (WorkArea = Session.X.WorkArea()) && *WorkArea == Expected; }))
        << "the panel's work area: " << (WorkArea ? *WorkArea : TRect{});

    TEnvironment Environment = ProgramEnvironment(Session.Server.Display(), Session.Runtime);
    if (Case.By == TScaledBy::XftDpi)
        Session.X.SetXftDpi(96 * Case.Percent / 100);
    else
        Environment.Set("QT_SCALE_FACTOR", std::to_string(Case.Percent / 100.0));
    Session.Program = std::make_unique<TChildProcess>(std::vector<std::string>{LinuxProgram()}, Environment);
    TWindowId Form1 = Session.WaitForWindow("Form1");

    // Framed and settled: the same frame twice in a row.
    std::optional<TRect> Frame, Last;
    ASSERT_TRUE(PollUntil([&] {
        Last = std::exchange(Frame, FrameOf(Session.X, Form1));
        return Frame && Last == Frame;
    })) << "the window was never framed";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Frame = FrameOf(Session.X, Form1);
    ASSERT_TRUE(Frame);

    const double Scale = Case.Percent / 100.0;
    using Form1Layout::Outer;
    // Grown with the scale, unless the window manager keeps it to the work area.
    const double Width = std::min(Outer.Width * Scale, double(WorkArea->Width));
    const double Height = std::min(Outer.Height * Scale, double(WorkArea->Height));
    EXPECT_NEAR(Frame->Width, Width, Width / 20) << *Frame;
    EXPECT_NEAR(Frame->Height, Height, Height / 20) << *Frame;
    SCOPED_TRACE(testing::Message() << "frame " << *Frame << ", work area " << *WorkArea);
    ExpectPlacedOnAxis("across", Frame->Left, Frame->Width, static_cast<int>(std::lround(Outer.Left * Scale)),
                       WorkArea->Left, WorkArea->Width);
    ExpectPlacedOnAxis("down", Frame->Top, Frame->Height, static_cast<int>(std::lround(Outer.Top * Scale)),
                       WorkArea->Top, WorkArea->Height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TWorkAreaTest,
    testing::Values(TCase{1920, 1080, 100, TScaledBy::QtScaleFactor}, TCase{1920, 1080, 150, TScaledBy::QtScaleFactor},
                    TCase{1920, 1080, 200, TScaledBy::QtScaleFactor}, TCase{1366, 768, 150, TScaledBy::QtScaleFactor},
                    TCase{1366, 768, 200, TScaledBy::QtScaleFactor}, TCase{1920, 1080, 150, TScaledBy::XftDpi},
                    TCase{1920, 1080, 200, TScaledBy::XftDpi}, TCase{1366, 768, 150, TScaledBy::XftDpi},
                    TCase{1366, 768, 200, TScaledBy::XftDpi}),
    [](const testing::TestParamInfo<TCase>& Info) {
        const TCase& C = Info.param;
        return std::to_string(C.ScreenWidth) + "x" + std::to_string(C.ScreenHeight) + "At" +
               std::to_string(C.Percent) + (C.By == TScaledBy::XftDpi ? "ByXftDpi" : "ByQtScaleFactor");
    });

} // namespace

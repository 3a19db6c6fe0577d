// The window on screens of 96, 120 and 144 dpi (Xft.dpi, as a desktop sets
// it), with Qt's own scaling on and off. Either Qt scales the whole window
// or the program scales its font, controls and client area; either way the
// window grows with the resolution, both boxes stay inside it with the same
// margins as drawn, and their text fits them. The boxes are found on screen
// as a user sees them: the two white areas below the button.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Poll.h"
#include "Session.h"

// Last: Xlib's macros (None, Status, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Form1Layout;

namespace {

struct TScreen {
    int Dpi;
    bool QtScaling;
};

std::ostream& operator<<(std::ostream& Out, const TScreen& Screen)
{
    return Out << Screen.Dpi << " dpi, Qt scaling " << (Screen.QtScaling ? "on" : "off");
}

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;

// A window's pixels as far as they are on the screen.
class TPixels {
public:
    TPixels(const TXConnection& X, TWindowId W, const TRect& Rect)
    {
        FWidth = std::min(Rect.Width, ScreenWidth - Rect.Left);
        FHeight = std::min(Rect.Height, ScreenHeight - Rect.Top);
        if (FWidth <= 0 || FHeight <= 0)
            return;
        XImage* Raw = XGetImage(X.Get(), W, 0, 0, static_cast<unsigned>(FWidth), static_cast<unsigned>(FHeight),
                                AllPlanes, ZPixmap);
        if (!Raw)
            return;
        FPixels.reserve(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight));
        for (int Y = 0; Y < FHeight; ++Y)
            for (int X0 = 0; X0 < FWidth; ++X0)
                FPixels.push_back(XGetPixel(Raw, X0, Y) & 0xFFFFFF);
        XDestroyImage(Raw);
    }

    bool Valid() const { return !FPixels.empty(); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    unsigned long At(int X, int Y) const { return FPixels[static_cast<std::size_t>(Y * FWidth + X)]; }
    bool White(int X, int Y) const { return At(X, Y) == 0xFFFFFF; }
    bool Dark(int X, int Y) const
    {
        unsigned long P = At(X, Y);
        return ((P >> 16) & 0xFF) < 96 && ((P >> 8) & 0xFF) < 96 && (P & 0xFF) < 96;
    }

    // The bounding box of the pixels in Area that pass Test.
    template <class TTest>
    std::optional<TRect> Box(const TRect& Area, TTest Test) const
    {
        TBoundingBox Passed;
        for (int Y = Area.Top; Y < Area.Top + Area.Height; ++Y)
            for (int X = Area.Left; X < Area.Left + Area.Width; ++X)
                if (Test(X, Y))
                    Passed.Add(X, Y);
        return Passed.Rect();
    }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<unsigned long> FPixels;
};

class TScalingTest : public testing::TestWithParam<TScreen> {};

TEST_P(TScalingTest, TheWindowGrowsWithTheScreenAndNothingIsCutOff)
{
    const TScreen Screen = GetParam();
    TSession Session;
    // The test's own connection keeps the server from resetting, and with it the resources.
    Session.X.SetXftDpi(Screen.Dpi);
    TEnvironment Environment = ProgramEnvironment(Session.Server.Display(), Session.Runtime);
    if (!Screen.QtScaling)
        Environment.Set("QT_ENABLE_HIGHDPI_SCALING", "0");
    Session.Program = std::make_unique<TChildProcess>(std::vector<std::string>{LinuxProgram()}, Environment);
    TWindowId Form1 = Session.WaitForWindow("Form1");

    const double Scale = Screen.Dpi / 96.0;
    std::optional<TRect> Window;
    std::optional<TRect> Boxes[2];
    std::optional<TRect> Texts[2];
    // Polls until both boxes are painted.
    bool Painted = PollUntil([&] {
        Window = Session.X.RectOf(Form1);
        if (!Window)
            return false;
        TPixels Pixels(Session.X, Form1, *Window);
        if (!Pixels.Valid())
            return false;
        // Below the button, each half of the window.
        int Top = Window->Height * 80 / 480, Half = Window->Width / 2;
        const TRect Halves[2] = {{0, Top, Half, Pixels.Height() - Top},
                                 {Half, Top, Pixels.Width() - Half, Pixels.Height() - Top}};
        for (int I = 0; I < 2; ++I) {
            Boxes[I] = Pixels.Box(Halves[I], [&](int X, int Y) { return Pixels.White(X, Y); });
            if (!Boxes[I])
                return false;
            Texts[I] = Pixels.Box(*Boxes[I], [&](int X, int Y) { return Pixels.Dark(X, Y); });
            if (!Texts[I])
                return false;
        }
        return true;
    });
    ASSERT_TRUE(Painted) << "the window and its two boxes never showed; " << Session.Program->Describe();

    // The window has grown with the resolution (the program's scaling follows
    // its font's real height, so within a tenth).
    EXPECT_NEAR(Window->Width, Outer.Width * Scale, Outer.Width * Scale / 10) << *Window;
    EXPECT_NEAR(Window->Height, Outer.Height * Scale, Outer.Height * Scale / 10) << *Window;

    // Each box is whole inside the window, with the margins drawn, scaled
    // like the window (the white area is the box less its border and scroll bar).
    const double Across = Window->Width / static_cast<double>(Outer.Width);
    const double Down = Window->Height / static_cast<double>(Outer.Height);
    const TRect Drawn[2] = {Memo1, Memo2};
    for (int I = 0; I < 2; ++I) {
        SCOPED_TRACE("box " + std::to_string(I + 1));
        const TRect& Box = *Boxes[I];
        EXPECT_NEAR(Box.Left, Drawn[I].Left * Across, 4 * Scale) << Box;
        EXPECT_NEAR(Box.Top, Drawn[I].Top * Down, 4 * Scale) << Box;
        EXPECT_NEAR(Box.Top + Box.Height, (Drawn[I].Top + Drawn[I].Height) * Down, 4 * Scale) << Box;
        EXPECT_LT(Box.Left + Box.Width, (Drawn[I].Left + Drawn[I].Width) * Across) << Box;
        EXPECT_GT(Box.Width, Drawn[I].Width * Across * 0.8) << Box;

        // Its first line, "Memo1" or "Memo2", lies inside it with room to spare.
        const TRect& Text = *Texts[I];
        EXPECT_GT(Text.Left, Box.Left) << Text;
        EXPECT_GT(Text.Top, Box.Top) << Text;
        EXPECT_LT(Text.Left + Text.Width, Box.Left + Box.Width) << Text;
        EXPECT_LT(Text.Height, Box.Height / 10) << Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TScalingTest,
                         testing::Values(TScreen{96, true}, TScreen{96, false}, TScreen{120, true},
                                         TScreen{120, false}, TScreen{144, true}, TScreen{144, false}),
                         [](const testing::TestParamInfo<TScreen>& Info) {
                             return std::to_string(Info.param.Dpi) + "Dpi" +
                                    (Info.param.QtScaling ? "QtScaling" : "ProgramScaling");
                         });

} // namespace

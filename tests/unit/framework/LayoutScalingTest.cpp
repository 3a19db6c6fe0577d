#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "Form1Geometry.h"
#include "forms/Unit1.h"
#include "framework/Application.h"
#include "framework/LayoutScaling.h"

using namespace Framework;

TEST(LayoutScaling, FontHeightFollowsTheScreenResolution)
{
    struct Case {
        int Height, Stored, Screen, Expected;
    };
    const Case Cases[] = {
        {-11, 96, 96, -11}, {-11, 96, 120, -14}, {-11, 96, 144, -17}, // -16.5 rounds away from zero
        {-11, 96, 72, -8},  {12, 96, 120, 15},   {-11, 0, 120, -11},  {-11, 96, 0, -11},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ScaleFontHeight(C.Height, C.Stored, C.Screen), C.Expected)
            << C.Height << " " << C.Stored << "->" << C.Screen;
}

TEST(LayoutScaling, ControlsScaleByActualOverStoredTextHeight)
{
    EXPECT_FALSE(ControlScale(13, 13).Needed());
    EXPECT_FALSE(ControlScale(15, 0).Needed());
    EXPECT_FALSE(ControlScale(0, 13).Needed());
    TControlScale Scale = ControlScale(15, 13);
    EXPECT_TRUE(Scale.Needed());
    EXPECT_EQ(Scale.Multiplier, 15);
    EXPECT_EQ(Scale.Divisor, 13);
}

namespace {

struct TScaledForm {
    TFakePlatform Platform;
    std::unique_ptr<TApplication> App;
    TForm1* Form = nullptr;
    int MeasuredHeight = 0;

    TScaledForm(int PixelsPerInch, int TextHeightPerPixel)
    {
        Platform.PixelsPerInch = PixelsPerInch;
        // Text height grows with the font: 13 at -11 when TextHeightPerPixel is 13.
        Platform.MeasureTextHeight = [this, TextHeightPerPixel](const TFontData& Font) {
            MeasuredHeight = Font.Height;
            return (-Font.Height * TextHeightPerPixel + 5) / 11;
        };
        App = std::make_unique<TApplication>(Platform);
        App->CreateForm(Form);
    }
};

} // namespace

// The form is shown with a frame of 8 by 28 pixels around its client area,
// which is 688 by 452 as drawn; the frame keeps its size when the rest scales.
TEST(LayoutScaling, TheFormScalesItsControlsAndItsClientArea)
{
    using Form1Geometry::As, Form1Geometry::Button1, Form1Geometry::Memo1, Form1Geometry::Memo2;
    constexpr auto Drawn = Form1Geometry::Form1;
    struct Case {
        const char* What;
        int PixelsPerInch, TextHeightPerPixel, FontHeight;
        TBounds Button, Memo1, Memo2;
        int Width, Height;
    };
    const Case Cases[] = {
        {"as drawn", 96, 13, -11, As<TBounds>(Button1), As<TBounds>(Memo1), As<TBounds>(Memo2), Drawn.Width,
         Drawn.Height},
        // Same resolution, but the font is taller here: 15 / 13.
        {"taller font", 96, 15, -11, {295, 46, 87, 29}, {55, 111, 213, 370}, {452, 111, 213, 361}, 802, 550},
        // 120 dpi: -11 becomes -14, whose text height is 17; 17 / 13.
        {"120 dpi", 120, 13, -14, {335, 52, 98, 33}, {63, 126, 242, 420}, {513, 126, 242, 409}, 908, 619},
        // 72 dpi: -11 becomes -8, whose text height is 9; 9 / 13.
        {"72 dpi", 72, 13, -8, {177, 28, 52, 17}, {33, 66, 128, 222}, {271, 66, 128, 217}, 484, 341},
    };
    const TFrameExtents Frame{4, 24, 4, 4};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        TScaledForm Scaled(C.PixelsPerInch, C.TextHeightPerPixel);
        Scaled.Platform.WindowFrame = Frame;
        TForm1& Form = *Scaled.Form;
        Form.Show();
        EXPECT_EQ(Form.Font().Height(), C.FontHeight);
        EXPECT_EQ(Scaled.MeasuredHeight, C.FontHeight) << "text height measured on the scaled font";
        EXPECT_EQ(Form.Button1->BoundsRect(), C.Button);
        EXPECT_EQ(Form.Memo1->BoundsRect(), C.Memo1);
        EXPECT_EQ(Form.Memo2->BoundsRect(), C.Memo2);
        EXPECT_EQ(Form.Memo1->Font().Height(), C.FontHeight) << "children follow the form's font";

        const TBounds Outer{Drawn.Left, Drawn.Top, C.Width, C.Height};
        EXPECT_EQ(Form.BoundsRect(), Outer) << "the place stays, the client area scales";
        EXPECT_EQ(Scaled.Platform.Find("window")->Bounds, Outer);

        // Nothing is cut off, and the margins to the window's edges scale
        // with the controls (to a pixel of rounding).
        const int ClientWidth = C.Width - 8, ClientHeight = C.Height - 28;
        const double Factor = static_cast<double>(ClientWidth) / 688;
        for (const TBounds& Control : {C.Button, C.Memo1, C.Memo2}) {
            EXPECT_LE(Control.Left + Control.Width, ClientWidth);
            EXPECT_LE(Control.Top + Control.Height, ClientHeight);
        }
        EXPECT_NEAR(ClientHeight - (C.Memo1.Top + C.Memo1.Height), (452 - 417) * Factor, 1.5);
        EXPECT_NEAR(ClientWidth - (C.Memo2.Left + C.Memo2.Width), (688 - 577) * Factor, 1.5);
    }
}

TEST(LayoutScaling, TheClientAreaScalesAndTheFrameIsTheNewResolutions)
{
    struct Case {
        const char* What;
        TBounds Outer;
        TFrameExtents From, To;
        TControlScale Scale;
        TBounds Expected;
    };
    // A client area of 100 by 100 in each case.
    const Case Cases[] = {
        {"same frame", {10, 20, 108, 128}, {4, 24, 4, 4}, {4, 24, 4, 4}, {25, 13}, {10, 20, 200, 220}},
        {"frame grows too", {10, 20, 108, 128}, {4, 24, 4, 4}, {8, 48, 8, 8}, {25, 13}, {10, 20, 208, 248}},
        {"frame alone", {10, 20, 108, 128}, {4, 24, 4, 4}, {8, 48, 8, 8}, {}, {10, 20, 116, 156}},
        {"both shrink", {10, 20, 116, 156}, {8, 48, 8, 8}, {4, 24, 4, 4}, {13, 25}, {10, 20, 60, 80}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ScaleClientArea(C.Outer, C.From, C.To, C.Scale), C.Expected) << C.What;
}

namespace {

// The frame of the test's windows at a resolution: 4 by 24 pixels at 96 dpi, in proportion elsewhere.
TFrameExtents FrameAt(int PixelsPerInch)
{
    return {4 * PixelsPerInch / 96, 24 * PixelsPerInch / 96, 4 * PixelsPerInch / 96, 4 * PixelsPerInch / 96};
}

struct TLaidOut {
    int FontHeight;
    TBounds Form, Button, Memo1, Memo2;
    bool operator==(const TLaidOut&) const = default;
};

void PrintTo(const TLaidOut& L, std::ostream* Out)
{
    auto Print = [&](const TBounds& B) { *Out << B.Left << "," << B.Top << " " << B.Width << "x" << B.Height << "; "; };
    *Out << "font " << L.FontHeight << "; ";
    for (const TBounds& B : {L.Form, L.Button, L.Memo1, L.Memo2})
        Print(B);
}

TLaidOut LaidOut(TForm1& Form)
{
    return {Form.Font().Height(), Form.BoundsRect(), Form.Button1->BoundsRect(), Form.Memo1->BoundsRect(),
            Form.Memo2->BoundsRect()};
}

} // namespace

// Moved to a screen of another resolution, the form is laid out as if it
// had started there, whatever the resolution it started at, and its window
// is moved once, to where the system suggests; and back again, exactly as
// it was.
TEST(LayoutScaling, AMoveToAnotherResolutionLaysTheFormOutAsAtStartUpThere)
{
    std::map<int, TLaidOut> AtStartup;
    for (int Dpi : {96, 120, 192}) {
        TScaledForm Started(Dpi, 13);
        Started.Platform.WindowFrameAt = FrameAt;
        Started.Form->Show();
        AtStartup.emplace(Dpi, LaidOut(*Started.Form));
    }
    EXPECT_EQ(AtStartup.at(192).FontHeight, -22);
    // -22 measures 26 here: the client area doubles, in the frame of 192 dpi.
    EXPECT_EQ(AtStartup.at(192).Form.Height, (480 - 28) * 2 + 56);

    // Between two resolutions neither of which the form was drawn for, the
    // controls may come out a pixel off the start-up layout (each move
    // rounds); back where it started, and at the resolution drawn for,
    // the form is exactly as it was.
    const std::pair<int, std::vector<int>> Journeys[] = {{96, {192, 96, 120, 96}}, {192, {96, 120, 96, 192}}};
    for (const auto& [Start, Moves] : Journeys) {
        TScaledForm Scaled(Start, 13);
        Scaled.Platform.WindowFrameAt = FrameAt;
        TForm1& Form = *Scaled.Form;
        Form.Show();
        auto Window = Scaled.Platform.Find("window");
        for (int Dpi : Moves) {
            SCOPED_TRACE("from " + std::to_string(Start) + " to " + std::to_string(Dpi) + " dpi");
            TSize Wanted;
            Scaled.Platform.Dispatcher->Dispatch([&] { Wanted = Window->WindowEvents.OnSizeAtResolution(Dpi); });
            EXPECT_EQ(Wanted.Width, AtStartup.at(Dpi).Form.Width);
            EXPECT_EQ(Wanted.Height, AtStartup.at(Dpi).Form.Height);

            const TBounds Suggested{Dpi, 2 * Dpi, Wanted.Width, Wanted.Height};
            const int BoundsBefore = Window->SetBoundsCount;
            Scaled.Platform.Dispatcher->Dispatch([&] { Window->WindowEvents.OnResolutionChanged(Dpi, Suggested); });
            TLaidOut Expected = AtStartup.at(Dpi);
            Expected.Form = Suggested;
            EXPECT_EQ(LaidOut(Form), Expected);
            EXPECT_EQ(Window->Bounds, Suggested);
            EXPECT_EQ(Window->SetBoundsCount, BoundsBefore + 1) << "the window took one size, the last";
            EXPECT_EQ(Form.CurrentPixelsPerInch(), Dpi);
            EXPECT_EQ(Form.Memo2->Font().Height(), Expected.FontHeight) << "children follow the form's font";
        }
    }
}

// A stored form may hold any 32-bit bounds, and a toolkit any frame: the
// client area scales without overflowing, held to the 32-bit range.
TEST(LayoutScaling, ExtremeBoundsAndFramesAreHeldToTheRange)
{
    constexpr int Max = INT32_MAX, Min = INT32_MIN;
    struct Case {
        const char* What;
        TBounds Stored;
        TFrameExtents Frame;
        int Width, Height;
    };
    const Case Cases[] = {
        {"ordinary, as in the taller font above", {10, 20, 696, 480}, {4, 24, 4, 4}, 802, 550},
        {"largest size", {0, 0, Max, Max}, {4, 24, 4, 4}, Max, Max},
        {"smallest size", {Min, Min, Min, Min}, {4, 24, 4, 4}, Min + 8, Min + 28},
        {"frame larger than the size", {0, 0, 100, 100}, {Max, Max, Max, Max}, -1, -1},
        {"negative frame", {0, 0, Max, 100}, {Min, 0, Min, 0}, -1, 115},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        // 15 / 13: the font is taller here than where the form was drawn.
        TScaledForm Scaled(96, 15);
        Scaled.Platform.WindowFrame = C.Frame;
        TForm1& Form = *Scaled.Form;
        Form.SetBounds(C.Stored);
        Form.Show();
        EXPECT_EQ(Form.BoundsRect(), (TBounds{C.Stored.Left, C.Stored.Top, C.Width, C.Height}));
    }
}

// The resolution and text height a form was designed at are what a reader
// of them sees, wherever it is laid out; the layout follows the screen's.
TEST(LayoutScaling, TheStoredResolutionAndTextHeightStayAsRead)
{
    for (int Dpi : {96, 120, 192}) {
        SCOPED_TRACE(std::to_string(Dpi) + " dpi");
        TScaledForm Scaled(Dpi, 13);
        TForm1& Form = *Scaled.Form;
        Form.Show();
        EXPECT_EQ(Form.PixelsPerInch(), 96);
        EXPECT_EQ(Form.TextHeight(), 13);
        EXPECT_EQ(Form.CurrentPixelsPerInch(), Dpi);
        auto Window = Scaled.Platform.Find("window");
        Scaled.Platform.Dispatcher->Dispatch([&] { Window->WindowEvents.OnResolutionChanged(144, Window->Bounds); });
        EXPECT_EQ(Form.PixelsPerInch(), 96);
        EXPECT_EQ(Form.TextHeight(), 13);
        EXPECT_EQ(Form.CurrentPixelsPerInch(), 144);
    }
}

// A font the program sets on a laid-out form is the font the controls are
// laid out for from then on: a move to twice the resolution doubles them,
// as it doubles the font, and does not scale them for the font the program
// chose as well.
TEST(LayoutScaling, AMoveScalesTheControlsByResolutionAfterAFontSetInCode)
{
    TScaledForm Scaled(96, 13);
    TForm1& Form = *Scaled.Form;
    Form.Show();
    Form.Font().SetHeight(-22);
    const TBounds Button = Form.Button1->BoundsRect();
    auto Window = Scaled.Platform.Find("window");
    TSize Wanted;
    Scaled.Platform.Dispatcher->Dispatch([&] { Wanted = Window->WindowEvents.OnSizeAtResolution(192); });
    Scaled.Platform.Dispatcher->Dispatch(
        [&] { Window->WindowEvents.OnResolutionChanged(192, {0, 0, Wanted.Width, Wanted.Height}); });
    EXPECT_EQ(Form.Font().Height(), -44);
    EXPECT_EQ(Form.Button1->BoundsRect(),
              (TBounds{Button.Left * 2, Button.Top * 2, Button.Width * 2, Button.Height * 2}));
    EXPECT_EQ(Wanted.Width, (Form1Geometry::Form1.Width) * 2);
}

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "forms/Unit1.h"
#include "platform/Application.h"
#include "platform/LayoutScaling.h"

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

TEST(LayoutScaling, TheFormScalesItsControlsButNotItself)
{
    struct Case {
        const char* What;
        int PixelsPerInch, TextHeightPerPixel, FontHeight;
        TBounds Button, Memo1, Memo2;
    };
    const Case Cases[] = {
        {"as drawn", 96, 13, -11, {256, 40, 75, 25}, {48, 96, 185, 321}, {392, 96, 185, 313}},
        // Same resolution, but the font is taller here: 15 / 13.
        {"taller font", 96, 15, -11, {295, 46, 87, 29}, {55, 111, 213, 370}, {452, 111, 213, 361}},
        // 120 dpi: -11 becomes -14, whose text height is 17; 17 / 13.
        {"120 dpi", 120, 13, -14, {335, 52, 98, 33}, {63, 126, 242, 420}, {513, 126, 242, 409}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        TScaledForm Scaled(C.PixelsPerInch, C.TextHeightPerPixel);
        TForm1& Form = *Scaled.Form;
        EXPECT_EQ(Form.Font().Height(), C.FontHeight);
        EXPECT_EQ(Scaled.MeasuredHeight, C.FontHeight) << "text height measured on the scaled font";
        EXPECT_EQ(Form.BoundsRect(), (TBounds{192, 114, 696, 480}));
        EXPECT_EQ(Form.Button1->BoundsRect(), C.Button);
        EXPECT_EQ(Form.Memo1->BoundsRect(), C.Memo1);
        EXPECT_EQ(Form.Memo2->BoundsRect(), C.Memo2);
        EXPECT_EQ(Form.Memo1->Font().Height(), C.FontHeight) << "children follow the form's font";
    }
}

/*
 * Checks the rule that keeps a window inside the work area, first as the plain function
 * PlaceInWorkArea() over a table of frames, then through a TForm on a fake platform. The form
 * tests compare the bounds the form reports with those its window holds, and some also count how
 * often the window was given bounds. That count shows whether a move was passed on to the window
 * or only taken note of.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "FakePlatform.h"
#include "framework/ApplicationScope.h"
#include "framework/Form.h"
#include "framework/WorkAreaPlacement.h"

using namespace Framework;

namespace Framework {
// GoogleTest finds PrintTo() through the namespace of its argument, so it stands in Framework; a
// failure then prints bounds such as 192,114 696x480.
void PrintTo(const TBounds& B, std::ostream* Out)
{
    *Out << B.Left << "," << B.Top << " " << B.Width << "x" << B.Height;
}
} // namespace Framework

TEST(WorkAreaPlacement, MovesAFrameOnlyWhenItDoesNotFitAndThenOnlyAsFarAsItMust)
{
    struct TCase {
        const char* What;
        TBounds Frame, WorkArea, Expected;
    };
    // 1920×1080 less a 40-pixel panel at the bottom; 1366×768 likewise.
    const TBounds Wide{0, 0, 1920, 1040}, Small{0, 0, 1366, 728};
    // Each axis is placed by itself and the size is kept. A far edge that sticks out is pulled
    // back: 1920 - 1000 = 920 and 1040 - 300 = 740, or 1920 + 1280 - 696 = 2504 on the second
    // screen. What is too large starts at the area's near edge. A left of INT_MAX - 10 plus a
    // width of 100 does not fit an int, yet the result must be 1920 - 100 = 1820.
    const TCase Cases[] = {
        {"fits where designed", {192, 114, 696, 480}, Wide, {192, 114, 696, 480}},
        {"fills the work area exactly", {0, 0, 1920, 1040}, Wide, {0, 0, 1920, 1040}},
        {"under the panel at 200 %", {384, 228, 1392, 960}, Wide, {384, 80, 1392, 960}},
        {"past the right and the bottom", {1000, 900, 1000, 300}, Wide, {920, 740, 1000, 300}},
        {"under a panel at the top and left", {10, 0, 696, 480}, {64, 32, 1856, 1048}, {64, 32, 696, 480}},
        {"taller and wider than the work area", {100, 50, 1400, 960}, Small, {0, 0, 1400, 960}},
        {"taller only: keeps its column", {192, 114, 696, 960}, Small, {192, 0, 696, 960}},
        {"on a second screen right of the first", {2900, 100, 696, 480}, {1920, 0, 1280, 984},
         {2504, 100, 696, 480}},
        {"nothing known of the work area", {3000, 3000, 696, 480}, {0, 0, 0, 0}, {3000, 3000, 696, 480}},
        {"coordinates at the ends of int", {INT_MAX - 10, INT_MIN, 100, 100}, Wide, {1820, 0, 100, 100}},
        {"a width no screen holds", {5, 5, INT_MAX, 100}, Wide, {0, 5, INT_MAX, 100}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(PlaceInWorkArea(C.Frame, C.WorkArea), C.Expected) << C.What;
}

namespace {

// A form on a 1280×1024 screen with a 40-pixel panel at the bottom.
struct TPlacedForm {
    static constexpr TBounds WorkArea{0, 0, 1280, 984};
    TFakePlatform Platform;
    // Optional so that the work area can be set before the application is made; declared after
    // Platform, so it is destroyed first.
    std::optional<TApplicationScope> Scope;
    TForm* Form = nullptr;

    explicit TPlacedForm(const TBounds& Designed, const TBounds& Area = WorkArea)
    {
        Platform.WorkArea = Area;
        Scope.emplace(Platform);
        Form = &Scope->App().InsertComponent(std::make_unique<TForm>(&Scope->App()));
        Form->SetBounds(Designed);
    }
    TFakePlatform::TControlState& Window() { return *Platform.Find("window"); }
    // Tells the form that its window has moved, as an event inside a handler. The fake window's
    // own Bounds stay as they were, so a change in them comes from the form.
    void Report(const TBounds& Moved)
    {
        Platform.Dispatcher->Dispatch([&] { Window().WindowEvents.OnBoundsChanged(Moved); });
    }
};

} // namespace

// Where the program puts the window, at its first show and by code later,
// all of it lies in the work area; where the user, the window manager or
// the system puts it, it stays.
TEST(WorkAreaPlacement, TheProgramsPlacesAreKeptInTheWorkAreaTheUsersAreNot)
{
    struct TCase {
        const char* What;
        std::function<void(TPlacedForm&)> Move;
        TBounds Expected;
        // Whether the window is given new bounds, once.
        bool WindowTold;
    };
    const TCase Cases[] = {
        {"the first show", [](TPlacedForm&) {}, {880, 684, 400, 300}, false},
        {"Left by code", [](TPlacedForm& P) { P.Form->SetLeft(-500); }, {0, 684, 400, 300}, true},
        {"bounds by code, past every edge", [](TPlacedForm& P) { P.Form->SetBounds({5000, -5000, 400, 300}); },
         {880, 0, 400, 300}, true},
        {"the user", [](TPlacedForm& P) { P.Report({-200, 900, 400, 300}); }, {-200, 900, 400, 300}, false},
        {"the system, to a screen of another resolution",
         [](TPlacedForm& P) {
             // 1200 + 400 reaches past 1280, but this place is the system's and is kept.
             P.Platform.Dispatcher->Dispatch(
                 [&] { P.Window().WindowEvents.OnResolutionChanged(96, {1200, 100, 400, 300}); });
         },
         {1200, 100, 400, 300}, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TPlacedForm Placed({1000, 900, 400, 300});
        Placed.Form->Show();
        EXPECT_EQ(Placed.Window().Bounds, (TBounds{880, 684, 400, 300})) << "shown where the program put it";
        const int Told = Placed.Window().SetBoundsCount;
        C.Move(Placed);
        EXPECT_EQ(Placed.Form->BoundsRect(), C.Expected);
        EXPECT_EQ(Placed.Window().Bounds, C.WindowTold ? C.Expected : (TBounds{880, 684, 400, 300}));
        EXPECT_EQ(Placed.Window().SetBoundsCount, Told + (C.WindowTold ? 1 : 0));
    }
}

TEST(WorkAreaPlacement, NothingMovesBeforeTheWindowIsMadeNorWhereTheWorkAreaIsUnknown)
{
    TPlacedForm Unmade({1000, 900, 400, 300});
    Unmade.Form->SetLeft(3000);
    EXPECT_EQ(Unmade.Form->BoundsRect(), (TBounds{3000, 900, 400, 300})) << "no window, no screen yet";
    Unmade.Form->Show();
    // The first show places it: 3000 becomes 1280 - 400 = 880 and 900 becomes 984 - 300 = 684.
    EXPECT_EQ(Unmade.Form->BoundsRect(), (TBounds{880, 684, 400, 300}));

    // An empty work area counts as unknown, so neither the show nor SetTop() limits the bounds.
    TPlacedForm Unknown({3000, 3000, 400, 300}, {});
    Unknown.Form->Show();
    Unknown.Form->SetTop(-3000);
    EXPECT_EQ(Unknown.Form->BoundsRect(), (TBounds{3000, -3000, 400, 300}));
    EXPECT_EQ(Unknown.Window().Bounds, (TBounds{3000, -3000, 400, 300}));
}

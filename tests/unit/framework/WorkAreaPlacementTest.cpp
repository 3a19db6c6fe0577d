/*
 * Checks PlaceInWorkArea with a table of frames and work areas, comparing the bounds it returns
 * with the expected ones. A frame that sticks out is shifted back until its edge meets the work
 * area's; its size stays as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "framework/WorkAreaPlacement.h"

using namespace Framework;

namespace Framework {
// Found by GoogleTest through the namespace of TBounds, so a failure prints as "920,740 1000x300"
// and not as raw bytes.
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
    // Past the right, 1000 + 1000 is beyond 1920, so the left becomes 1920 - 1000 = 920. A frame
    // larger than the area goes to its left or top edge, and an empty area moves nothing. In the
    // INT_MAX - 10 row, left plus width does not fit in an int, so the sum must not be formed in
    // one.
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

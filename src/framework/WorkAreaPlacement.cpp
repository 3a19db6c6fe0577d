#include "framework/WorkAreaPlacement.h"

#include <algorithm>
#include <cstdint>

namespace Framework {

namespace {

// One axis: the start of a span of Length placed inside [AreaStart,
// AreaStart + AreaLength). Wide arithmetic, since bounds come from stored
// forms and may be anything an int holds.
int PlaceOnAxis(int Start, int Length, int AreaStart, int AreaLength)
{
    const std::int64_t Last = std::int64_t{AreaStart} + AreaLength - Length;
    if (Last < AreaStart)
        return AreaStart;
    return static_cast<int>(std::clamp<std::int64_t>(Start, AreaStart, Last));
}

} // namespace

TBounds PlaceInWorkArea(const TBounds& Frame, const TBounds& WorkArea)
{
    if (WorkArea.Width <= 0 || WorkArea.Height <= 0)
        return Frame;
    return {PlaceOnAxis(Frame.Left, Frame.Width, WorkArea.Left, WorkArea.Width),
            PlaceOnAxis(Frame.Top, Frame.Height, WorkArea.Top, WorkArea.Height), Frame.Width, Frame.Height};
}

} // namespace Framework

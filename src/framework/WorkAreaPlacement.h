#pragma once

#include "framework/Native.h"

namespace Framework {

// Where a top-level window opens. Frame is its outer frame (frame included)
// where it was designed to go, WorkArea its screen less panels and task
// bars. A frame that lies wholly in the work area stays where it is; one
// that does not moves, on each axis only as far as it must, to lie inside;
// one larger than the work area on an axis starts at the work area's edge
// there, so its top-left corner (title bar, system menu) stays reachable.
// The size never changes. An empty work area (nothing known) moves nothing.
TBounds PlaceInWorkArea(const TBounds& Frame, const TBounds& WorkArea);

} // namespace Framework

#pragma once

#include "framework/Native.h"

namespace Framework {

// A form is drawn for a screen resolution and a text height, both stored
// with it. On another screen the font is scaled by resolution first; then
// the controls, and the form's client area with them, by the text height the
// scaled font really has over the stored one.

// The font height for ScreenPixelsPerInch; unchanged when either is unknown (0).
int ScaleFontHeight(int Height, int StoredPixelsPerInch, int ScreenPixelsPerInch);

struct TControlScale {
    int Multiplier = 1;
    int Divisor = 1;
    bool Needed() const { return Multiplier != Divisor; }
};

// The factor for control positions and sizes; none when the stored text height is unknown (0).
TControlScale ControlScale(int ActualTextHeight, int StoredTextHeight);

// The outer frame of a window whose client area grows by Scale, its frame
// going from From to To (the frames of two resolutions); the place stays.
TBounds ScaleClientArea(const TBounds& Outer, const TFrameExtents& From, const TFrameExtents& To,
                        TControlScale Scale);

} // namespace Framework

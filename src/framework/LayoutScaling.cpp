/*
 * Computes how a stored form's font, controls and outer frame change for another screen.
 * ScaleFontHeight works from the two resolutions, ControlScale from two text heights, and
 * ScaleClientArea applies that ratio to the client area alone, swapping one window frame for the
 * other.
 */
#include "framework/LayoutScaling.h"

#include "framework/SysUtils.h"

#include <algorithm>
#include <cstdint>

namespace Framework {

int ScaleFontHeight(int Height, int StoredPixelsPerInch, int ScreenPixelsPerInch)
{
    if (StoredPixelsPerInch <= 0 || ScreenPixelsPerInch <= 0 || StoredPixelsPerInch == ScreenPixelsPerInch)
        return Height;
    // The sign survives: -11 going from 96 to 144 is -16.5 and becomes -17.
    return MulDiv(Height, ScreenPixelsPerInch, StoredPixelsPerInch);
}

TControlScale ControlScale(int ActualTextHeight, int StoredTextHeight)
{
    // The default ratio of 1 to 1 leaves sizes alone and makes Needed() false.
    if (StoredTextHeight <= 0 || ActualTextHeight <= 0)
        return {};
    return {ActualTextHeight, StoredTextHeight};
}

namespace {

// Rounded as MulDiv rounds, but held to 32 bits where MulDiv would give -1:
// a form may state any 32-bit size.
std::int32_t ScaleHeld(std::int32_t Size, TControlScale Scale)
{
    if (Scale.Divisor <= 0)
        return Size;
    // Two 32-bit factors cannot overflow 64 bits. Half the divisor is added away from zero: 7 * 3
    // / 2 gives 11, and -7 gives -11.
    const std::int64_t Product = std::int64_t{Size} * Scale.Multiplier;
    const std::int64_t Half = Scale.Divisor / 2;
    const std::int64_t Scaled = (Product < 0 ? Product - Half : Product + Half) / Scale.Divisor;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Scaled, INT32_MIN, INT32_MAX));
}

} // namespace

TBounds ScaleClientArea(const TBounds& Outer, const TFrameExtents& From, const TFrameExtents& To,
                        TControlScale Scale)
{
    // The frame must come off before scaling. Width 316 with borders of 8 and 8 leaves 300; at
    // 16/13 that is 369, and new borders of 10 and 10 make 389.
    const std::int32_t ClientWidth = SaturatedSub(Outer.Width, SaturatedAdd(From.Left, From.Right));
    const std::int32_t ClientHeight = SaturatedSub(Outer.Height, SaturatedAdd(From.Top, From.Bottom));
    return {Outer.Left, Outer.Top, SaturatedAdd(ScaleHeld(ClientWidth, Scale), SaturatedAdd(To.Left, To.Right)),
            SaturatedAdd(ScaleHeld(ClientHeight, Scale), SaturatedAdd(To.Top, To.Bottom))};
}

} // namespace Framework

#include "framework/LayoutScaling.h"

#include "framework/SysUtils.h"

namespace Framework {

int ScaleFontHeight(int Height, int StoredPixelsPerInch, int ScreenPixelsPerInch)
{
    if (StoredPixelsPerInch <= 0 || ScreenPixelsPerInch <= 0 || StoredPixelsPerInch == ScreenPixelsPerInch)
        return Height;
    return MulDiv(Height, ScreenPixelsPerInch, StoredPixelsPerInch);
}

TControlScale ControlScale(int ActualTextHeight, int StoredTextHeight)
{
    if (StoredTextHeight <= 0 || ActualTextHeight <= 0)
        return {};
    return {ActualTextHeight, StoredTextHeight};
}

TBounds ScaleClientArea(const TBounds& Outer, const TFrameExtents& From, const TFrameExtents& To,
                        TControlScale Scale)
{
    const int ClientWidth = Outer.Width - From.Left - From.Right;
    const int ClientHeight = Outer.Height - From.Top - From.Bottom;
    return {Outer.Left, Outer.Top, MulDiv(ClientWidth, Scale.Multiplier, Scale.Divisor) + To.Left + To.Right,
            MulDiv(ClientHeight, Scale.Multiplier, Scale.Divisor) + To.Top + To.Bottom};
}

} // namespace Framework

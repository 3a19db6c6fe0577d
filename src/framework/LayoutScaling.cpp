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

} // namespace Framework

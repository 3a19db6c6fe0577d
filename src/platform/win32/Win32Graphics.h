#pragma once

#include "platform/win32/Win32Api.h"

#include "framework/Graphics.h"
#include "platform/win32/Win32Handles.h"

namespace Framework {

// A colour as the screen shows it now: system colours are looked up.
COLORREF ToColorRef(TColor Color);

// The font a control draws with; Font.Height is already scaled for the screen.
// A bitmap face that has no size of that height gives way to a scalable one.
TFontHandle CreateFontFrom(const TFontData& Font);

// A brush of a colour: a system colour's own brush follows changes to the
// system colours; any other is made here and owned.
class TBrush {
public:
    HBRUSH Get() const { return FBrush; }

private:
    friend TBrush BrushFor(TColor Color);
    HBRUSH FBrush = nullptr;
    TBrushHandle FOwned;
};
TBrush BrushFor(TColor Color);

} // namespace Framework

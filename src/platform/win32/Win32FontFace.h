#pragma once

#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32Handles.h"

namespace Framework {

// The font Log asks for, in a face that draws its height. A bitmap face has
// a few sizes only: asked for another, the system would draw one of those
// (or blow one up into blocks), and text would stop growing with the screen
// resolution. Then the system's nearest scalable face of the same pitch and
// family draws it instead, at the height asked for.
TFontHandle CreateDrawableFont(const LOGFONTW& Log);

} // namespace Framework

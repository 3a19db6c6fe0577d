#pragma once

#include <memory>

#include "platform/Native.h"

// The Win32 platform, for code that must not see <windows.h>: the
// framework's own headers declare names (MulDiv) that it declares too.
std::unique_ptr<INativePlatform> CreateWin32Platform();

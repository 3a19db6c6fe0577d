#pragma once

// <windows.h> for this backend. The framework's headers come first: some of
// their names (DEFAULT_CHARSET) are macros in the Win32 headers.
#include "platform/Graphics.h"
#include "platform/Native.h"

#include <windows.h>

#pragma once

#include "platform/win32/Win32Api.h"

// Sent by Windows 10 (1703 on) to per-monitor aware windows only; the
// headers name it for those versions alone.
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

namespace Framework {

// Resolution per monitor, where the system has it (Windows 8.1 and 10);
// looked up at run time, so that the program still starts on older
// systems, where there is one resolution, the system's.

// The resolution of the monitor that holds most of Rect.
UINT MonitorDpiAt(const RECT& Rect);
// The frame of a window of these styles on a monitor of that resolution.
RECT FrameForDpi(DWORD Style, DWORD ExStyle, UINT Dpi);
// The work area (less task bars) of the monitor that holds most of Rect.
RECT WorkAreaAt(const RECT& Rect);

} // namespace Framework

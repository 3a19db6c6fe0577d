#pragma once

// The window behind a control of the Win32 backend, for the backend's tests
// that look at it with the Win32 API.

#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32Control.h"

inline HWND HandleOf(Framework::INativeControl& Control)
{
    return dynamic_cast<Framework::IWin32Control&>(Control).Handle();
}

#pragma once

#include "platform/win32/Win32Api.h"

namespace Framework {

// WM_GETOBJECT's answer for a text box of this backend's own: the system's
// standard object for the window, told to say what an EDIT says (the role
// of editable text, the text as its value, no name of the text's own).
LRESULT AnswerGetObject(HWND Box, WPARAM WParam, LPARAM LParam);

} // namespace Framework

#pragma once

#include "platform/win32/Win32Api.h"

#include <cstddef>

namespace Framework {

// A multi-line text box of this backend's own, for text with lines too long
// for the system's EDIT to wrap in reasonable time (it lays a line out in
// time that grows with the square of its length). It wraps every line, shows
// all of it, and answers the EDIT's messages a memo uses (WM_SETTEXT,
// WM_GETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL, EM_SCROLLCARET, WM_PASTE,
// WM_UNDO, WM_SETFONT, EM_GETLINECOUNT, EM_POSFROMCHAR..., and those another
// program reads a box with, Win32LongLineMessages.h) and tells its
// parent of changes with EN_CHANGE, as an EDIT does. Its keys, mouse and
// context menu are the EDIT's, its colours come from WM_CTLCOLOREDIT. Its
// rows are shaped and drawn by Uniscribe as the EDIT's lines are, in the
// EDIT's format rectangle, and a screen reader finds editable text in it.
// Wrapping cost grows with the length of the text; a key wraps again and
// redraws only the rows its change touched, and only the rows in view are
// shaped, each once until its text changes.
HWND CreateLongLineBox(DWORD Style, DWORD ExStyle, const RECT& Bounds, HWND Parent);

// Whether Box (made by CreateLongLineBox) holds a line longer than Limit
// or would hold one again after an undo.
bool MayHoldLineLongerThan(HWND Box, std::size_t Limit);

// The class name the box is registered under.
inline constexpr wchar_t LongLineBoxClass[] = L"RowmirrorLongLineBox";

// Shows the commands of an edit box (Undo, Cut, Copy, Paste, Delete, Select
// All) at Where (screen coordinates; -1, -1 for the caret's place) and
// sends Box the message for the one chosen.
void ShowEditMenu(HWND Box, POINT Where);

} // namespace Framework

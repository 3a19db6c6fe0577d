#pragma once

#include "platform/win32/Win32Api.h"

#include <string>
#include <string_view>

namespace Framework {

// The clipboard's text, or nothing when it holds none or is busy.
std::wstring ReadClipboardText(HWND Owner);
// False when the clipboard is busy or memory runs out.
bool WriteClipboardText(HWND Owner, std::wstring_view Text);

} // namespace Framework

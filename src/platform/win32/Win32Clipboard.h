#pragma once

#include "platform/win32/Win32Api.h"

#include <optional>
#include <string>
#include <string_view>

namespace Framework {

// The clipboard's text; none when it holds no text or is busy.
std::optional<std::wstring> ReadClipboardText(HWND Owner);
// False when the clipboard is busy or memory runs out.
bool WriteClipboardText(HWND Owner, std::wstring_view Text);

} // namespace Framework

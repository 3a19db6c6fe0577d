#pragma once

#include "platform/win32/Win32Api.h"

#include <string>
#include <string_view>

namespace Framework {

// The system's own words for an error code, without the line break it ends
// with; the number when the system has none.
std::string SystemErrorText(DWORD Code);

// Throws the framework's Exception: What failed, then why, as the system
// tells it (GetLastError).
[[noreturn]] void ThrowLastError(std::string_view What);

} // namespace Framework

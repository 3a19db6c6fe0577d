#pragma once

#include <string_view>

namespace Framework {

// For the start-up, which must not see <windows.h>: when the platform or the
// application object cannot be made there is no application to report it,
// so a plain box says so, and the process ends with exit code 1.
[[noreturn]] void ReportStartupFailure(std::string_view Message) noexcept;
// The same later, when the program cannot go on (its message queue fails):
// the box, then exit code 1.
[[noreturn]] void ReportFatalFailure(std::string_view Message) noexcept;

} // namespace Framework

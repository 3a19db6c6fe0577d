#pragma once

#include <string_view>

namespace Framework {

// When the program cannot go on, a plain box says why, with no window to
// own it, and the process ends with exit code 1. The start-up, which must not
// see <windows.h>, uses it when the platform or the application object cannot
// be made: there is no application to report it.
[[noreturn]] void ReportStartupFailure(std::string_view Message) noexcept;
// Later, when the program cannot go on (its message queue fails).
[[noreturn]] void ReportFatalFailure(std::string_view Message) noexcept;

} // namespace Framework

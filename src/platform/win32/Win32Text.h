#pragma once

#include <string>
#include <string_view>

namespace Framework {

// The framework speaks UTF-8; the W functions of the Win32 API speak UTF-16.
// Bytes that are not UTF-8, and lone surrogates, come out as U+FFFD.
std::wstring ToWide(std::string_view Text);
std::string ToUtf8(std::wstring_view Text);

} // namespace Framework

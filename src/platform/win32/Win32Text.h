#pragma once

#include <string>
#include <string_view>

// The framework speaks UTF-8; the W functions of the Win32 API speak UTF-16.
// Bytes that are not UTF-8, and lone surrogates, come out as U+FFFD.
std::wstring ToWide(std::string_view Text);
std::string ToUtf8(std::wstring_view Text);

// Every line break (CR LF, lone CR, lone LF) as CR LF, as an EDIT control wants it.
std::wstring WithCrLf(std::wstring_view Text);

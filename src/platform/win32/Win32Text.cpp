/*
 * Converts text in two passes: a call without a buffer returns the length needed, then a second
 * fills a string of exactly that size.
 */
#include "platform/win32/Win32Text.h"

#include "platform/win32/Win32Api.h"

#include <climits>

#include "framework/Exception.h"

namespace Framework {

namespace {

int CheckedLength(std::size_t Size)
{
    // The system takes lengths as int, and reads -1 as text that ends at a null.
    if (Size > static_cast<std::size_t>(INT_MAX))
        throw Exception("Text too long for the system");
    return static_cast<int>(Size);
}

} // namespace

std::wstring ToWide(std::string_view Text)
{
    // The system call fails on a length of zero.
    if (Text.empty())
        return {};
    const int Length = CheckedLength(Text.size());
    const int Needed = MultiByteToWideChar(CP_UTF8, 0, Text.data(), Length, nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), Length, Wide.data(), Needed);
    return Wide;
}

std::string ToUtf8(std::wstring_view Text)
{
    if (Text.empty())
        return {};
    const int Length = CheckedLength(Text.size());
    // With an explicit length no terminator is counted: L"é" is one unit and needs 2 bytes.
    const int Needed = WideCharToMultiByte(CP_UTF8, 0, Text.data(), Length, nullptr, 0, nullptr, nullptr);
    std::string Narrow(static_cast<std::size_t>(Needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), Length, Narrow.data(), Needed, nullptr, nullptr);
    return Narrow;
}

} // namespace Framework

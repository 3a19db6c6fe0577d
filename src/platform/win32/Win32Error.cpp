/*
 * Turns system error codes into UTF-8 text and into exceptions. ThrowLastError builds its message
 * with SystemErrorText.
 */
#include "platform/win32/Win32Error.h"

#include <memory>

#include "framework/Exception.h"
#include "platform/win32/Win32Text.h"

namespace Framework {

namespace {

struct TLocalFree {
    void operator()(wchar_t* Text) const noexcept { LocalFree(Text); }
};

} // namespace

std::string SystemErrorText(DWORD Code)
{
    wchar_t* Buffer = nullptr;
    // With ALLOCATE_BUFFER the system writes a pointer to its own buffer through the argument,
    // hence the cast.
    const DWORD Length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
    // Owned before the conversions below can throw; LocalFree must release it.
    const std::unique_ptr<wchar_t, TLocalFree> Owned(Buffer);
    std::wstring_view Text(Buffer ? Buffer : L"", Length);
    while (!Text.empty() && (Text.back() == L'\r' || Text.back() == L'\n' || Text.back() == L' '))
        Text.remove_suffix(1);
    if (Text.empty())
        return "system error " + std::to_string(Code);
    return ToUtf8(Text);
}

void ThrowLastError(std::string_view What)
{
    // Read first, since building the strings may overwrite the thread's last error.
    const DWORD Code = GetLastError();
    throw Exception(std::string(What) + ": " + SystemErrorText(Code));
}

} // namespace Framework

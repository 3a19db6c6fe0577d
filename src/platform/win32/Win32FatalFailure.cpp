#include "platform/win32/Win32FatalFailure.h"

#include "platform/win32/Win32Api.h"

#include <algorithm>
#include <string>

namespace Framework {

void ReportStartupFailure(std::string_view Message) noexcept
{
    ReportFatalFailure(Message.empty() ? std::string_view("The program could not start.") : Message);
}

void ReportFatalFailure(std::string_view Message) noexcept
{
    // Byte by byte when the message is not UTF-8 at all, rather than nothing.
    std::wstring Text;
    const int Length = static_cast<int>(std::min<std::size_t>(Message.size(), 1 << 20));
    const int Needed = Length ? MultiByteToWideChar(CP_UTF8, 0, Message.data(), Length, nullptr, 0) : 0;
    if (Needed > 0) {
        Text.resize(static_cast<std::size_t>(Needed));
        MultiByteToWideChar(CP_UTF8, 0, Message.data(), Length, Text.data(), Needed);
    } else {
        Text.assign(Message.begin(), Message.end());
    }
    if (Text.empty())
        Text = L"The program cannot go on.";
    // No window to own it: the box holds the process until it is dismissed.
    MessageBoxW(nullptr, Text.c_str(), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}

} // namespace Framework

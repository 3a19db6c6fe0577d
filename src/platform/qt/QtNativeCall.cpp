/*
 * Ends the process when memory has run out, building its message in a stack buffer and leaving
 * through _exit, so no exit handlers or destructors run.
 */
#include "platform/qt/QtNativeCall.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Framework {

void ExitOutOfMemory() noexcept
{
    // Written without the C library's streams, which may want memory too.
    const char* Name = program_invocation_name ? program_invocation_name : "rowmirror";
    static constexpr char Rest[] = ": out of memory\n";
    char Line[256];
    // Cuts a long name to 239 bytes (256 - 17), so the 16 characters of Rest always fit.
    std::size_t Length = std::min(std::strlen(Name), sizeof Line - sizeof Rest);
    std::memcpy(Line, Name, Length);
    std::memcpy(Line + Length, Rest, sizeof Rest - 1);
    Length += sizeof Rest - 1;
    // A write may take only part of the line, so the rest is sent again; an interrupted one is
    // retried, and any other failure gives up.
    for (std::size_t Written = 0; Written < Length;) {
        ssize_t Now = ::write(STDERR_FILENO, Line + Written, Length - Written);
        if (Now < 0 && errno == EINTR)
            continue;
        if (Now <= 0)
            break;
        Written += static_cast<std::size_t>(Now);
    }
    ::_exit(1);
}

} // namespace Framework

#include "platform/qt/QtNativeCall.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace Framework {

namespace {

// Constant-initialised, so reading it from inside malloc allocates nothing.
// Only programs hold this code, so the variable sits in the block of
// thread storage laid out at start: reached without the dynamic loader's
// help, which the program then need not name among its libraries.
[[gnu::tls_model("initial-exec")]] thread_local bool FrameworkRunning = false;

} // namespace

bool FrameworkOnStack() noexcept
{
    return FrameworkRunning;
}

TQtCall::TQtCall() noexcept : FOuter(std::exchange(FrameworkRunning, false)) {}

TQtCall::~TQtCall()
{
    FrameworkRunning = FOuter;
}

TFrameworkCall::TFrameworkCall() noexcept : FOuter(std::exchange(FrameworkRunning, true)) {}

TFrameworkCall::~TFrameworkCall()
{
    FrameworkRunning = FOuter;
}

void ExitOutOfMemory() noexcept
{
    // Written without the C library's streams, which may want memory too.
    const char* Name = program_invocation_name ? program_invocation_name : "rowmirror";
    static constexpr char Rest[] = ": out of memory\n";
    char Line[256];
    std::size_t Length = std::min(std::strlen(Name), sizeof Line - sizeof Rest);
    std::memcpy(Line, Name, Length);
    std::memcpy(Line + Length, Rest, sizeof Rest - 1);
    Length += sizeof Rest - 1;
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

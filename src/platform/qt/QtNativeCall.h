#pragma once

#include <utility>

namespace Framework {

namespace Detail {
// Constant-initialised, so reading it from inside malloc allocates nothing.
// Only programs hold this code, so the variable sits in the block of
// thread storage laid out at start: reached without the dynamic loader's
// help, which the program then need not name among its libraries. Kept
// here so that the guards below cost a load and a store, not calls: one
// is round every backend call, and a memo asks its box for the text's
// revision at every line read.
[[gnu::tls_model("initial-exec")]] inline constinit thread_local bool FrameworkRunning = false;
} // namespace Detail

// Qt is not exception-safe: an allocation that fails under one of its frames
// must never unwind through them, or the program goes on with a damaged
// heap. Whose code is running on this thread is kept here: the framework's
// from main and from every event the backend hands to it, Qt's (or the
// backend's own, which works on Qt's objects) from every call of the
// framework into the backend. Other threads are Qt's, and so is the time
// before main.
inline bool FrameworkOnStack() noexcept
{
    return Detail::FrameworkRunning;
}

// Around every call from the framework into Qt.
class TQtCall {
public:
    TQtCall() noexcept : FOuter(std::exchange(Detail::FrameworkRunning, false)) {}
    ~TQtCall() { Detail::FrameworkRunning = FOuter; }
    TQtCall(const TQtCall&) = delete;
    TQtCall& operator=(const TQtCall&) = delete;

private:
    bool FOuter;
};

// Around every call from Qt back into the framework, and around main.
class TFrameworkCall {
public:
    TFrameworkCall() noexcept : FOuter(std::exchange(Detail::FrameworkRunning, true)) {}
    ~TFrameworkCall() { Detail::FrameworkRunning = FOuter; }
    TFrameworkCall(const TFrameworkCall&) = delete;
    TFrameworkCall& operator=(const TFrameworkCall&) = delete;

private:
    bool FOuter;
};

// Memory ran out where no exception may go: one line on standard error and
// exit status 1, at once, as when there is no display.
[[noreturn]] void ExitOutOfMemory() noexcept;

} // namespace Framework

#pragma once

namespace Framework {

// Qt is not exception-safe: an allocation that fails under one of its frames
// must never unwind through them, or the program goes on with a damaged
// heap. Whose code is running on this thread is kept here: the framework's
// from main and from every event the backend hands to it, Qt's (or the
// backend's own, which works on Qt's objects) from every call of the
// framework into the backend. Other threads are Qt's, and so is the time
// before main.
bool FrameworkOnStack() noexcept;

// Around every call from the framework into Qt.
class TQtCall {
public:
    TQtCall() noexcept;
    ~TQtCall();
    TQtCall(const TQtCall&) = delete;
    TQtCall& operator=(const TQtCall&) = delete;

private:
    bool FOuter;
};

// Around every call from Qt back into the framework, and around main.
class TFrameworkCall {
public:
    TFrameworkCall() noexcept;
    ~TFrameworkCall();
    TFrameworkCall(const TFrameworkCall&) = delete;
    TFrameworkCall& operator=(const TFrameworkCall&) = delete;

private:
    bool FOuter;
};

// Memory ran out where no exception may go: one line on standard error and
// exit status 1, at once, as when there is no display.
[[noreturn]] void ExitOutOfMemory() noexcept;

} // namespace Framework

#pragma once

#include <QSocketNotifier>

#include <pthread.h>

#include <atomic>
#include <memory>
#include <optional>

namespace Framework {

// SIGTERM and SIGINT ask a program to close, as a session does at logout or
// a user with Ctrl+C in the terminal that started it: the windows are closed
// as if the user had closed them, and the program ends normally. The
// signals are blocked from construction on, before Qt starts threads of its
// own that would otherwise take them, and read from a signal descriptor in
// the event loop once Watch() is called; they stay blocked after, so that
// one that comes while the program ends cannot end it by the signal.
//
// A program that hangs before its event loop runs (Qt cannot start its
// threads when memory is short) would then never take them: a watcher
// thread gives the loop a few seconds for each, and otherwise says so in
// one line and ends the process by the signal, as a plain program ends.
class TQtCloseSignals {
public:
    TQtCloseSignals();
    ~TQtCloseSignals();
    TQtCloseSignals(const TQtCloseSignals&) = delete;
    TQtCloseSignals& operator=(const TQtCloseSignals&) = delete;

    // Qt's event loop exists: the signals are taken from now on.
    void Watch();

    // How long a close signal may wait for the event loop.
    static constexpr int GraceMilliseconds = 3000;

private:
    void CloseWindows();
    void WatchOverTheLoop();

    int FDescriptor = -1;
    int FStopWatching = -1;
    std::atomic<unsigned> FTaken = 0;
    std::optional<pthread_t> FWatcher;
    std::unique_ptr<QSocketNotifier> FNotifier;
};

} // namespace Framework

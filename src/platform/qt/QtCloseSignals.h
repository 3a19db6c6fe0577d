#pragma once

#include <QSocketNotifier>

#include <memory>

namespace Framework {

// SIGTERM and SIGINT ask a program to close, as a session does at logout or
// a user with Ctrl+C in the terminal that started it: the windows are closed
// as if the user had closed them, and the program ends normally. The
// signals are blocked from construction on, before Qt starts threads of its
// own that would otherwise take them, and read from a signal descriptor in
// the event loop once Watch() is called; they stay blocked after, so that
// one that comes while the program ends cannot end it by the signal.
class TQtCloseSignals {
public:
    TQtCloseSignals();
    ~TQtCloseSignals();
    TQtCloseSignals(const TQtCloseSignals&) = delete;
    TQtCloseSignals& operator=(const TQtCloseSignals&) = delete;

    // Qt's event loop exists: the signals are taken from now on.
    void Watch();

private:
    void CloseWindows();

    int FDescriptor = -1;
    std::unique_ptr<QSocketNotifier> FNotifier;
};

} // namespace Framework

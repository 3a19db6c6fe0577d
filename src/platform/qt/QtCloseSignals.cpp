#include "platform/qt/QtCloseSignals.h"

#include <QApplication>
#include <QWidget>

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>

namespace Framework {

namespace {

sigset_t CloseSignals()
{
    sigset_t Signals;
    sigemptyset(&Signals);
    sigaddset(&Signals, SIGTERM);
    sigaddset(&Signals, SIGINT);
    return Signals;
}

} // namespace

TQtCloseSignals::TQtCloseSignals()
{
    sigset_t Signals = CloseSignals();
    // Without a descriptor the signals keep their usual effect.
    FDescriptor = signalfd(-1, &Signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (FDescriptor >= 0)
        pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
}

TQtCloseSignals::~TQtCloseSignals()
{
    FNotifier.reset();
    if (FDescriptor < 0)
        return;
    close(FDescriptor);
    // The signals stay blocked: the program is ending as asked, and one
    // more request to end (a second Ctrl+C, a session that asks twice) must
    // not kill it by the signal on its way out. Blocked signals go with the
    // process.
}

void TQtCloseSignals::Watch()
{
    if (FDescriptor < 0)
        return;
    FNotifier = std::make_unique<QSocketNotifier>(FDescriptor, QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { CloseWindows(); });
}

void TQtCloseSignals::CloseWindows()
{
    signalfd_siginfo Info;
    while (read(FDescriptor, &Info, sizeof Info) == sizeof Info) {
    }
    bool Closed = false;
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (Window->isVisible()) {
            Window->close();
            Closed = true;
        }
    }
    // With no window to close there is nothing to wait for.
    if (!Closed)
        QCoreApplication::exit(0);
}

} // namespace Framework

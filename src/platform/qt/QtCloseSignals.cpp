#include "platform/qt/QtCloseSignals.h"

#include <QApplication>
#include <QWidget>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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

// Little is needed: the watcher polls, reads one record and writes one line.
constexpr std::size_t WatcherStack = 256 * 1024;

// Whether Descriptor (none if negative) has something to read within
// Milliseconds (-1: however long it takes), or the watch is to stop: when
// Stop is signalled, or when poll itself fails.
enum class TWoken { Readable, TimeUp, Stop };

TWoken WaitFor(int Descriptor, int Stop, int Milliseconds)
{
    pollfd Watched[2] = {{Descriptor, POLLIN, 0}, {Stop, POLLIN, 0}};
    for (;;) {
        const int Count = poll(Watched, 2, Milliseconds);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count < 0 || Watched[1].revents)
            return TWoken::Stop;
        return Count > 0 ? TWoken::Readable : TWoken::TimeUp;
    }
}

bool Readable(int Descriptor)
{
    pollfd Watched{Descriptor, POLLIN, 0};
    return poll(&Watched, 1, 0) > 0 && (Watched.revents & POLLIN);
}

[[noreturn]] void EndBySignal(int Signal)
{
    std::fprintf(stderr, "%s: ended by %s: the program did not respond to it within %d seconds\n",
                 program_invocation_name, Signal == SIGINT ? "SIGINT" : "SIGTERM",
                 TQtCloseSignals::GraceMilliseconds / 1000);
    std::fflush(stderr);
    std::signal(Signal, SIG_DFL);
    sigset_t Only;
    sigemptyset(&Only);
    sigaddset(&Only, Signal);
    pthread_sigmask(SIG_UNBLOCK, &Only, nullptr);
    raise(Signal);
    std::_Exit(128 + Signal);
}

} // namespace

TQtCloseSignals::TQtCloseSignals()
{
    sigset_t Signals = CloseSignals();
    // Without a descriptor the signals keep their usual effect.
    FDescriptor = signalfd(-1, &Signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (FDescriptor < 0)
        return;
    pthread_sigmask(SIG_BLOCK, &Signals, nullptr);

    // The watcher starts with the signals blocked, as every thread after it.
    FStopWatching = eventfd(0, EFD_CLOEXEC);
    pthread_attr_t Attributes;
    pthread_attr_init(&Attributes);
    pthread_attr_setstacksize(&Attributes, WatcherStack);
    pthread_t Thread;
    const auto Run = [](void* Self) -> void* {
        static_cast<TQtCloseSignals*>(Self)->WatchOverTheLoop();
        return nullptr;
    };
    if (FStopWatching >= 0 && pthread_create(&Thread, &Attributes, Run, this) == 0)
        FWatcher = Thread;
    pthread_attr_destroy(&Attributes);
}

TQtCloseSignals::~TQtCloseSignals()
{
    FNotifier.reset();
    if (FWatcher) {
        const std::uint64_t One = 1;
        if (write(FStopWatching, &One, sizeof One) == sizeof One)
            pthread_join(*FWatcher, nullptr);
        else
            pthread_detach(*FWatcher);
    }
    if (FStopWatching >= 0)
        close(FStopWatching);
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

// A signal that is still there when its time is up, with none taken
// meanwhile, was not taken by the loop; one taken meanwhile gives the next
// its own time.
void TQtCloseSignals::WatchOverTheLoop()
{
    for (;;) {
        if (WaitFor(FDescriptor, FStopWatching, -1) == TWoken::Stop)
            return;
        const unsigned Taken = FTaken.load();
        if (WaitFor(-1, FStopWatching, GraceMilliseconds) == TWoken::Stop)
            return;
        if (FTaken.load() != Taken || !Readable(FDescriptor))
            continue;
        signalfd_siginfo Info;
        if (read(FDescriptor, &Info, sizeof Info) == sizeof Info)
            EndBySignal(static_cast<int>(Info.ssi_signo));
    }
}

void TQtCloseSignals::CloseWindows()
{
    signalfd_siginfo Info;
    while (read(FDescriptor, &Info, sizeof Info) == sizeof Info) {
    }
    ++FTaken;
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

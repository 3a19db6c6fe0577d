// Times programs from their spawn to their first top-level window "Form1"
// being mapped and, where the X server has the Damage extension, to the
// first drawing into it (the first frame); at that moment it also reads the
// CPU time the process has used, which other load on the machine hardly
// changes. Each window is then closed as a window manager would
// (WM_DELETE_WINDOW) and its process reaped. The programs take turns, each
// round starting with the next one.
//
//   startup_timer [--runs N] [--warmup N] PROGRAM...
//
// The statistics of each program are printed, then the ratios of the first
// program's medians to each other's.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#ifdef ROWMIRROR_HAVE_XDAMAGE
#include <X11/extensions/Xdamage.h>
#endif

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

constexpr std::string_view WindowName = "Form1";
constexpr auto RunTimeout = std::chrono::seconds(30);
constexpr auto ExitTimeout = std::chrono::seconds(10);

struct TSample {
    double MapMs = 0;
    std::optional<double> FrameMs;
    // At the first frame, or at the map without the Damage extension.
    double CpuMs = 0;
};

enum class TMetric { Map, Frame, Cpu };

struct TProgram {
    std::string Path;
    std::vector<TSample> Samples;
};

double Milliseconds(TClock::duration Elapsed)
{
    return std::chrono::duration<double, std::milli>(Elapsed).count();
}

// The time all threads of the process have run, from the scheduler.
double CpuMilliseconds(pid_t Pid)
{
    std::error_code Error;
    double Nanoseconds = 0;
    for (const auto& Task : std::filesystem::directory_iterator("/proc/" + std::to_string(Pid) + "/task", Error)) {
        std::ifstream Stat(Task.path() / "schedstat");
        double Running = 0;
        if (Stat >> Running)
            Nanoseconds += Running;
    }
    return Nanoseconds / 1e6;
}

// Windows vanish between an event and the request that follows it; that is
// no reason to stop.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

class TTimer {
public:
    explicit TTimer(Display* Dpy)
        : FDpy(Dpy), FRoot(DefaultRootWindow(Dpy)), FProtocols(XInternAtom(Dpy, "WM_PROTOCOLS", False)),
          FDeleteWindow(XInternAtom(Dpy, "WM_DELETE_WINDOW", False))
    {
        XSetErrorHandler(IgnoreXError);
        XSelectInput(FDpy, FRoot, SubstructureNotifyMask);
#ifdef ROWMIRROR_HAVE_XDAMAGE
        int Error = 0, Major = 1, Minor = 1;
        FHasDamage = XDamageQueryExtension(FDpy, &FDamageEvent, &Error) && XDamageQueryVersion(FDpy, &Major, &Minor);
#endif
    }

    bool HasDamage() const { return FHasDamage; }

    // Nothing when the program could not be timed: it could not start, did
    // not end when asked to, or ended by itself before showing its window
    // (EndedEarly, which the caller may try again: Wine at times loses a
    // start while the wineserver tidies up after the program before).
    std::optional<TSample> Measure(const std::string& Path, bool& EndedEarly)
    {
        EndedEarly = false;
        XSync(FDpy, False);
        while (XPending(FDpy)) {
            XEvent Stale;
            XNextEvent(FDpy, &Stale);
        }

        char* Argv[] = {const_cast<char*>(Path.c_str()), nullptr};
        TClock::time_point Start = TClock::now();
        pid_t Pid = 0;
        if (int Error = posix_spawn(&Pid, Path.c_str(), nullptr, nullptr, Argv, environ)) {
            std::fprintf(stderr, "startup_timer: cannot start %s: %s\n", Path.c_str(), std::strerror(Error));
            return std::nullopt;
        }

        std::optional<TSample> Sample = WaitForWindow(Pid, Start);
        if (FClient != None)
            RequestClose(FClient);
        int ExitStatus = 0;
        if (!Reap(Pid, ExitStatus)) {
            std::fprintf(stderr, "startup_timer: %s did not exit after its window was closed\n", Path.c_str());
            return std::nullopt;
        }
        if (!Sample) {
            EndedEarly = TClock::now() < Start + RunTimeout;
            std::fprintf(stderr, "startup_timer: %s showed no window named %s (exit status %d)\n", Path.c_str(),
                         WindowName.data(), WIFEXITED(ExitStatus) ? WEXITSTATUS(ExitStatus) : -1);
        }
        return Sample;
    }

private:
    std::optional<TSample> WaitForWindow(pid_t Pid, TClock::time_point Start)
    {
        FClient = None;
        std::optional<TSample> Sample;
        TClock::time_point Deadline = Start + RunTimeout;
        while (TClock::now() < Deadline) {
            if (!XPending(FDpy)) {
                // A program that has already ended will show nothing; it is
                // left for Reap.
                siginfo_t Info{};
                if (waitid(P_PID, static_cast<id_t>(Pid), &Info, WEXITED | WNOHANG | WNOWAIT) == 0
                    && Info.si_pid == Pid)
                    return Sample;
                pollfd Fd{ConnectionNumber(FDpy), POLLIN, 0};
                poll(&Fd, 1, 100);
                continue;
            }
            XEvent Event;
            XNextEvent(FDpy, &Event);
            TClock::time_point Now = TClock::now();
            if (Event.type == CreateNotify && Event.xcreatewindow.parent == FRoot) {
                // Damage has to be watched before the first drawing, and the
                // window's name is not known yet.
#ifdef ROWMIRROR_HAVE_XDAMAGE
                if (FHasDamage)
                    XDamageCreate(FDpy, Event.xcreatewindow.window, XDamageReportNonEmpty);
#endif
            } else if (Event.type == MapNotify && Event.xmap.event == FRoot && FClient == None) {
                FClient = NamedClient(Event.xmap.window);
                if (FClient != None) {
                    Sample = TSample{Milliseconds(Now - Start), std::nullopt, CpuMilliseconds(Pid)};
                    if (!FHasDamage)
                        return Sample;
                }
            }
#ifdef ROWMIRROR_HAVE_XDAMAGE
            else if (FHasDamage && Event.type == FDamageEvent + XDamageNotify && Sample) {
                if (reinterpret_cast<XDamageNotifyEvent&>(Event).drawable == FClient) {
                    Sample->FrameMs = Milliseconds(Now - Start);
                    Sample->CpuMs = CpuMilliseconds(Pid);
                    return Sample;
                }
            }
#endif
        }
        return Sample;
    }

    bool HasWindowName(Window W)
    {
        Atom Type = None;
        int Format = 0;
        unsigned long Count = 0, After = 0;
        unsigned char* Data = nullptr;
        // Qt stores WM_NAME as UTF8_STRING, which XFetchName does not read.
        if (XGetWindowProperty(FDpy, W, XA_WM_NAME, 0, 64, False, AnyPropertyType, &Type, &Format, &Count, &After,
                               &Data) != Success)
            return false;
        std::unique_ptr<unsigned char, int (*)(void*)> Owned(Data, XFree);
        return Data && Format == 8 && std::string_view(reinterpret_cast<char*>(Data), Count) == WindowName;
    }

    // The window itself, or its client window when a window manager has
    // framed it.
    Window NamedClient(Window Mapped)
    {
        if (HasWindowName(Mapped))
            return Mapped;
        Window Root = None, Parent = None, *Children = nullptr;
        unsigned Count = 0;
        if (!XQueryTree(FDpy, Mapped, &Root, &Parent, &Children, &Count))
            return None;
        std::unique_ptr<Window, int (*)(void*)> Owned(Children, XFree);
        for (unsigned I = 0; I < Count; ++I)
            if (HasWindowName(Children[I]))
                return Children[I];
        return None;
    }

    void RequestClose(Window W)
    {
        XEvent Event{};
        Event.xclient.type = ClientMessage;
        Event.xclient.window = W;
        Event.xclient.message_type = FProtocols;
        Event.xclient.format = 32;
        Event.xclient.data.l[0] = static_cast<long>(FDeleteWindow);
        Event.xclient.data.l[1] = CurrentTime;
        XSendEvent(FDpy, W, False, NoEventMask, &Event);
        XFlush(FDpy);
    }

    static bool Reap(pid_t Pid, int& ExitStatus)
    {
        TClock::time_point Deadline = TClock::now() + ExitTimeout;
        while (waitpid(Pid, &ExitStatus, WNOHANG) == 0) {
            if (TClock::now() > Deadline) {
                kill(Pid, SIGKILL);
                waitpid(Pid, &ExitStatus, 0);
                return false;
            }
            poll(nullptr, 0, 2);
        }
        return true;
    }

    Display* FDpy;
    Window FRoot;
    Atom FProtocols;
    Atom FDeleteWindow;
    Window FClient = None;
    bool FHasDamage = false;
    int FDamageEvent = 0;
};

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    std::size_t N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

// Nearest rank.
double Percentile90(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    auto Rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(Values.size())));
    return Values[std::max<std::size_t>(Rank, 1) - 1];
}

struct TStats {
    double Median = 0;
    double P90 = 0;
};

std::optional<TStats> Stats(const TProgram& Program, TMetric Metric)
{
    std::vector<double> Values;
    for (const TSample& Sample : Program.Samples) {
        if (Metric == TMetric::Frame && !Sample.FrameMs)
            return std::nullopt;
        Values.push_back(Metric == TMetric::Map       ? Sample.MapMs
                             : Metric == TMetric::Cpu ? Sample.CpuMs
                                                      : *Sample.FrameMs);
    }
    if (Values.empty())
        return std::nullopt;
    return TStats{Median(Values), Percentile90(Values)};
}

std::string BaseName(const std::string& Path)
{
    return Path.substr(Path.find_last_of('/') + 1);
}

} // namespace

int main(int Argc, char** Argv)
{
    int Runs = 30, WarmUp = 3;
    std::vector<TProgram> Programs;
    for (int I = 1; I < Argc; ++I) {
        std::string_view Arg = Argv[I];
        if ((Arg == "--runs" || Arg == "--warmup") && I + 1 < Argc)
            (Arg == "--runs" ? Runs : WarmUp) = std::atoi(Argv[++I]);
        else
            Programs.push_back({Argv[I], {}});
    }
    if (Programs.empty() || Runs < 1 || WarmUp < 0) {
        std::fprintf(stderr, "usage: startup_timer [--runs N] [--warmup N] PROGRAM...\n");
        return 2;
    }
    std::unique_ptr<Display, int (*)(Display*)> Dpy(XOpenDisplay(nullptr), XCloseDisplay);
    if (!Dpy) {
        std::fprintf(stderr, "startup_timer: cannot open the display\n");
        return 1;
    }
    TTimer Timer(Dpy.get());
    // Runs that ended before showing a window are run again, this many times
    // at most in all; the report says how many were.
    constexpr int MaxRepeats = 3;
    int Repeats = 0;

    for (int Run = 0; Run < WarmUp + Runs; ++Run) {
        // Each round starts with the next program, so that each follows each
        // other as often: what one leaves behind (a wineserver busy cleaning
        // up after it) then weighs on all alike.
        for (std::size_t Turn = 0; Turn < Programs.size(); ++Turn) {
            TProgram& Program = Programs[(Turn + static_cast<std::size_t>(Run)) % Programs.size()];
            bool EndedEarly = false;
            std::optional<TSample> Sample = Timer.Measure(Program.Path, EndedEarly);
            while (!Sample && EndedEarly && Repeats < MaxRepeats) {
                ++Repeats;
                Sample = Timer.Measure(Program.Path, EndedEarly);
            }
            if (!Sample)
                return 1;
            if (Run >= WarmUp)
                Program.Samples.push_back(*Sample);
        }
    }

    bool Frames = Timer.HasDamage();
    std::vector<std::pair<TMetric, std::string>> Metrics = {{TMetric::Map, "to map"}};
    if (Frames)
        Metrics.emplace_back(TMetric::Frame, "to first frame");
    Metrics.emplace_back(TMetric::Cpu, Frames ? "CPU to first frame" : "CPU to map");

    std::printf("%d runs each after %d warm-ups, taking turns; from spawn to the first MapNotify of \"Form1\"%s;\n"
                "CPU: all threads' run time then. Median / p90 in ms.\n",
                Runs, WarmUp,
                Frames ? " and to its first damage (first frame)" : " (no Damage extension: no first frame)");
    if (Repeats > 0)
        std::printf("%d run(s) ended before showing a window and were run again.\n", Repeats);
    int NameWidth = 16;
    for (const TProgram& Program : Programs)
        NameWidth = std::max(NameWidth, static_cast<int>(BaseName(Program.Path).size()));
    std::printf("  %-*s", NameWidth, "program");
    for (const auto& [Metric, Title] : Metrics)
        std::printf(" %20s", Title.c_str());
    std::printf("\n");
    for (const TProgram& Program : Programs) {
        std::printf("  %-*s", NameWidth, BaseName(Program.Path).c_str());
        for (const auto& Entry : Metrics) {
            auto Value = Stats(Program, Entry.first);
            std::printf(" %11.1f / %6.1f", Value->Median, Value->P90);
        }
        std::printf("\n");
    }
    for (std::size_t Other = 1; Other < Programs.size(); ++Other) {
        std::printf("  median ratio %s / %s:", BaseName(Programs[0].Path).c_str(),
                    BaseName(Programs[Other].Path).c_str());
        const char* Separator = "";
        for (const auto& [Metric, Title] : Metrics) {
            std::printf("%s %s %.3f", Separator, Title.c_str(),
                        Stats(Programs[0], Metric)->Median / Stats(Programs[Other], Metric)->Median);
            Separator = ",";
        }
        std::printf("\n");
    }
    return 0;
}

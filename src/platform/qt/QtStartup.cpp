#include "platform/qt/QtStartup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace Framework {

namespace {

constexpr int MinimumDepth = 15;

std::string_view Environment(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value ? Value : "";
}

std::string WaylandDisplayName()
{
    std::string_view Wayland = Environment("WAYLAND_DISPLAY");
    return Wayland.empty() ? "wayland-0" : std::string(Wayland);
}

// Qt tries X11 unless told to use something else.
bool QtWillTryX11()
{
    std::string_view Requested = Environment("QT_QPA_PLATFORM");
    return Requested.empty() || Requested.find("xcb") != std::string_view::npos;
}

// Qt tries Wayland when told to, or by default when there is no X display.
bool QtWillTryWayland()
{
    std::string_view Requested = Environment("QT_QPA_PLATFORM");
    if (Requested.empty())
        return Environment("DISPLAY").empty() && !Environment("WAYLAND_DISPLAY").empty();
    return Requested.find("wayland") != std::string_view::npos;
}

// Qt's Wayland support is a plugin of its own, packaged apart from Qt.
bool HaveWaylandPlugin()
{
    for (const QString& Folder : QCoreApplication::libraryPaths())
        if (!QDir(Folder + QLatin1String("/platforms"), QStringLiteral("libqwayland*.so")).isEmpty())
            return true;
    return false;
}

// What keeps Qt from the Wayland display, where that can be told before
// Qt tries: without the plugin it would only say "could not find or load",
// and without XDG_RUNTIME_DIR the Wayland library writes a line of its own.
std::string WaylandProblem()
{
    std::string Name = WaylandDisplayName();
    if (!HaveWaylandPlugin())
        return "the Wayland display \"" + Name +
               "\" cannot be used: Qt's Wayland platform plugin is not installed (Debian package qt6-wayland)";
    if (!Name.starts_with('/') && Environment("XDG_RUNTIME_DIR").empty())
        return "the Wayland display \"" + Name + "\" cannot be found: XDG_RUNTIME_DIR is not set";
    return {};
}

// Why Qt could not bring up its platform, in a user's words.
std::string StartupProblem()
{
    std::string_view Requested = Environment("QT_QPA_PLATFORM");
    std::string_view Display = Environment("DISPLAY");
    std::string_view Wayland = Environment("WAYLAND_DISPLAY");
    if (QtWillTryWayland()) {
        std::string Problem = WaylandProblem();
        if (!Problem.empty())
            return Display.empty() ? "no display: DISPLAY is not set and " + Problem : Problem;
    }
    if (!Requested.empty() && !QtWillTryX11())
        return "cannot start the windowing system \"" + std::string(Requested) + "\" named by QT_QPA_PLATFORM";
    if (Display.empty() && !Wayland.empty())
        return "no display: DISPLAY is not set and the Wayland display \"" + std::string(Wayland) +
               "\" cannot be used";
    if (Display.empty())
        return "no display: DISPLAY is not set";
    return "cannot connect to display " + std::string(Display);
}

// Two threads may come upon one problem at once (Qt's Wayland plugin warns
// from its event thread and the main one): the first says it and ends the
// process, the other waits for that end.
[[noreturn]] void ExitWithProblem(const std::string& Problem)
{
    static std::atomic_flag Said;
    while (Said.test_and_set())
        std::this_thread::sleep_for(std::chrono::seconds(1));
    std::fprintf(stderr, "%s: %s\n", program_invocation_name, Problem.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Whether the X server answered before Qt tried it, and the platform plugin
// that Qt said it could not load: a display that answers is not what failed.
bool DisplayAnswered = false;
std::string UnloadablePlugin;

// Why the plugin does not load, as the dynamic loader says: with too little
// memory its libraries do not fit ("failed to map segment").
std::string PluginProblem(const std::string& Name)
{
    const QString File = QLatin1String("/platforms/libq") + QString::fromStdString(Name) + QLatin1String(".so");
    for (const QString& Folder : QCoreApplication::libraryPaths()) {
        const QByteArray Path = QFile::encodeName(Folder + File);
        if (!QFile::exists(QString::fromLocal8Bit(Path)))
            continue;
        if (void* Loaded = dlopen(Path.constData(), RTLD_NOW | RTLD_LOCAL)) {
            dlclose(Loaded);
            break;
        }
        const char* Why = dlerror();
        std::string Reason = Why ? Why : "";
        if (Reason.find("failed to map segment") != std::string::npos ||
            Reason.find("Cannot allocate memory") != std::string::npos)
            return "out of memory: cannot load Qt's platform plugin \"" + Name + "\" (" + Reason + ")";
        return "cannot load Qt's platform plugin \"" + Name + "\": " + Reason;
    }
    return "Qt's platform plugin \"" + Name + "\" cannot start";
}

// Qt goes on after a thread it needs could not start, and waits for it for
// ever (its D-Bus connection, with too little memory for the thread's stack).
void ExitIfNoThread(const QString& Message)
{
    static const QLatin1String ThreadWarning("QThread::start: Thread creation error");
    if (Message.startsWith(ThreadWarning))
        ExitWithProblem("cannot start a thread, out of memory or of threads" +
                        Message.mid(ThreadWarning.size()).section(QLatin1Char('\n'), 0, 0).toStdString());
}

// While Qt starts, its warnings only lead up to the failure that follows;
// which plugin failed is kept, to say what failed when it does.
void StartupMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    static const QLatin1String PluginWarning("Could not load the Qt platform plugin \"");
    ExitIfNoThread(Message);
    if (Type != QtFatalMsg) {
        if (Message.startsWith(PluginWarning))
            UnloadablePlugin = Message.mid(PluginWarning.size()).section(QLatin1Char('"'), 0, 0).toStdString();
        return;
    }
    if (!DisplayAnswered)
        ExitWithProblem(StartupProblem());
    if (!UnloadablePlugin.empty())
        ExitWithProblem(PluginProblem(UnloadablePlugin));
    ExitWithProblem(Message.section(QLatin1Char('\n'), 0, 0).toStdString());
}

// The X server went away (it was stopped, or its session ended): Qt says
// so in a warning and ends the process with status 1.
bool LostX11Display()
{
    auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return X11 && X11->connection() && xcb_connection_has_error(X11->connection());
}

// The Wayland compositor went away: Qt's Wayland plugin says so in a
// warning and ends the process with status 1. Qt offers no way to ask the
// plugin, so its warning is what tells.
bool LostWaylandDisplay(const QString& Message)
{
    return QGuiApplication::platformName() == QLatin1String("wayland")
           && Message.startsWith(QLatin1String("The Wayland connection"));
}

// Qt's warnings are for the program's developer, not for its user, who
// started a desktop program and sees no console. A lost display is said in
// the user's words, as at start-up; a fatal one still says what happened,
// and Qt aborts afterwards.
void RunningMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (LostX11Display())
        ExitWithProblem("lost the connection to display " + std::string(Environment("DISPLAY")));
    ExitIfNoThread(Message);
    if (LostWaylandDisplay(Message))
        ExitWithProblem("lost the connection to the Wayland display \"" + WaylandDisplayName() + "\"");
    if (Type != QtFatalMsg)
        return;
    QByteArray Line = Message.section(QLatin1Char('\n'), 0, 0).toLocal8Bit();
    std::fprintf(stderr, "%s: %s\n", program_invocation_name, Line.constData());
    std::fflush(stderr);
}

// A connection the server has answered on. A server that is resetting
// refuses or drops new clients for a moment, so a few tries are made
// within a bounded time.
xcb_connection_t* ConnectHeld()
{
    using namespace std::chrono_literals;
    auto Deadline = std::chrono::steady_clock::now() + 1s;
    for (;;) {
        xcb_connection_t* Connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(Connection)) {
            xcb_get_input_focus_reply_t* Reply =
                xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr);
            std::free(Reply);
            if (Reply)
                return Connection;
        }
        xcb_disconnect(Connection);
        if (std::chrono::steady_clock::now() >= Deadline)
            return nullptr;
        std::this_thread::sleep_for(20ms);
    }
}

} // namespace

void TQtStartup::TDisconnect::operator()(xcb_connection_t* Connection) const
{
    xcb_disconnect(Connection);
}

TQtStartup::TQtStartup()
{
    qInstallMessageHandler(StartupMessage);
    // Wayland is all Qt will try: what keeps it from there is said now.
    bool OnlyWayland = QtWillTryWayland() && (!QtWillTryX11() || Environment("DISPLAY").empty());
    if (OnlyWayland && !WaylandProblem().empty())
        ExitWithProblem(StartupProblem());
    if (!QtWillTryX11())
        return;
    if (Environment("DISPLAY").empty()) {
        // Qt might still find a Wayland display; without one it fails, and says so.
        if (Environment("WAYLAND_DISPLAY").empty())
            ExitWithProblem(StartupProblem());
        return;
    }
    FHeld.reset(ConnectHeld());
    DisplayAnswered = FHeld != nullptr;
    // Only X11 is left to try: Qt would fail the same way.
    std::string_view Requested = Environment("QT_QPA_PLATFORM");
    if (!FHeld && (Requested.empty() ? Environment("WAYLAND_DISPLAY").empty() : Requested.starts_with("xcb")))
        ExitWithProblem(StartupProblem());
}

TQtStartup::~TQtStartup() = default;

void TQtStartup::Done()
{
    FHeld.reset();
    // Some platforms start without a screen (linuxfb without a frame
    // buffer) and would fail at the first window.
    QScreen* Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        ExitWithProblem(StartupProblem());
    // Qt draws into screens of 8 bits or fewer per pixel only until the
    // first text cursor, which crashes it (a colour-mapped visual).
    if (Screen->depth() < MinimumDepth)
        ExitWithProblem("cannot use display " + std::string(Environment("DISPLAY")) + ": its screen has " +
                    std::to_string(Screen->depth()) + "-bit colour, and at least " + std::to_string(MinimumDepth) +
                    "-bit is needed");
    qInstallMessageHandler(RunningMessage);
}

} // namespace Framework

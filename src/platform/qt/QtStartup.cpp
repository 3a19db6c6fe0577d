#include "platform/qt/QtStartup.h"

#include <QGuiApplication>
#include <QString>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace Framework {

namespace {

std::string_view Environment(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value ? Value : "";
}

// Qt tries X11 unless told to use something else.
bool QtWillTryX11()
{
    std::string_view Requested = Environment("QT_QPA_PLATFORM");
    return Requested.empty() || Requested.find("xcb") != std::string_view::npos;
}

// Why Qt could not bring up its platform, in a user's words.
std::string StartupProblem()
{
    std::string_view Requested = Environment("QT_QPA_PLATFORM");
    std::string_view Display = Environment("DISPLAY");
    std::string_view Wayland = Environment("WAYLAND_DISPLAY");
    if (!Requested.empty() && !QtWillTryX11())
        return "cannot start the windowing system \"" + std::string(Requested) + "\" named by QT_QPA_PLATFORM";
    if (Display.empty() && !Wayland.empty())
        return "no display: DISPLAY is not set and the Wayland display \"" + std::string(Wayland) +
               "\" cannot be used";
    if (Display.empty())
        return "no display: DISPLAY is not set";
    return "cannot connect to display " + std::string(Display);
}

[[noreturn]] void FailToStart(const std::string& Problem)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_name, Problem.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// While Qt starts, its warnings only lead up to the failure that follows.
void StartupMessage(QtMsgType Type, const QMessageLogContext&, const QString&)
{
    if (Type == QtFatalMsg)
        FailToStart(StartupProblem());
}

// Qt's warnings are for the program's developer, not for its user, who
// started a desktop program and sees no console. A fatal one still says
// what happened; Qt aborts afterwards.
void RunningMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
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
    if (!QtWillTryX11())
        return;
    if (Environment("DISPLAY").empty()) {
        // Qt might still find a Wayland display; without one it fails, and says so.
        if (Environment("WAYLAND_DISPLAY").empty())
            FailToStart(StartupProblem());
        return;
    }
    FHeld.reset(ConnectHeld());
    // Only X11 is left to try: Qt would fail the same way.
    std::string_view Requested = Environment("QT_QPA_PLATFORM");
    if (!FHeld && (Requested.empty() ? Environment("WAYLAND_DISPLAY").empty() : Requested.starts_with("xcb")))
        FailToStart(StartupProblem());
}

TQtStartup::~TQtStartup() = default;

void TQtStartup::Done()
{
    FHeld.reset();
    // Some platforms start without a screen (linuxfb without a frame
    // buffer) and would fail at the first window.
    if (!QGuiApplication::primaryScreen())
        FailToStart(StartupProblem());
    qInstallMessageHandler(RunningMessage);
}

} // namespace Framework

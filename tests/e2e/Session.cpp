/*
 * Sets up the display a test runs on, starts the program under test there and finds its window.
 * The constructor returns only once the chosen window manager, if any, is at work. Start or
 * StartWindows then fills Program, which WaitForWindow dereferences, so one of them, or the test
 * itself, has to set it first. The waits here also watch the child they depend on: one that dies
 * ends the wait at once, and the exception carries its Describe text.
 */
#include "Session.h"

#include <fstream>
#include <stdexcept>

#include "Poll.h"

// Starts from this process's own variables, so whatever is not unset or replaced here reaches the
// program. The caller gets its own copy and may change it further before the start, as the tests
// do to turn Qt's scaling off. RuntimeDir has to outlive the program, since its folder goes with
// it.
TEnvironment ProgramEnvironment(const std::string& DisplayName, const TTempDir& RuntimeDir)
{
    TEnvironment Environment;
    for (const char* Name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "QT_STYLE_OVERRIDE"})
        Environment.Unset(Name);
    Environment.Set("DISPLAY", DisplayName);
    Environment.Set("XDG_RUNTIME_DIR", RuntimeDir.Path().string());
    return Environment;
}

TSession::TSession(TWindowManager WindowManager, int ScreenWidth, int ScreenHeight)
    : Server(24, ScreenWidth, ScreenHeight)
{
    if (WindowManager == TWindowManager::None)
        return;
    if (WindowManager == TWindowManager::Twm) {
        // Its own settings (those of the system) and nothing of the user's.
        TEnvironment Environment;
        Environment.Set("HOME", ManagerConfigDir.Path().string());
        Manager = std::make_unique<TChildProcess>(std::vector<std::string>{"twm", "-display", Server.Display()},
                                                  Environment);
        // The poll ends on success or on the manager's death, and the second Running() tells the
        // two apart.
        if (!PollUntil([&] { return X.ManagerRedirecting() || !Manager->Running(); }) || !Manager->Running())
            throw std::runtime_error("the window manager did not start: " + Manager->Describe());
        return;
    }
    if (WindowManager == TWindowManager::Openbox) {
        TEnvironment Environment;
        Environment.Set("DISPLAY", Server.Display());
        Environment.Set("HOME", ManagerConfigDir.Path().string());
        // Set as well as HOME because an inherited XDG_CONFIG_HOME or XDG_CACHE_HOME would take
        // precedence over it.
        Environment.Set("XDG_CONFIG_HOME", (ManagerConfigDir.Path() / "config").string());
        Environment.Set("XDG_CACHE_HOME", (ManagerConfigDir.Path() / "cache").string());
        Manager = std::make_unique<TChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"}, Environment);
        if (!PollUntil([&] { return X.WindowManagerRunning() || !Manager->Running(); }) || !Manager->Running())
            throw std::runtime_error("the window manager did not start: " + Manager->Describe());
        return;
    }
    // The binding a user closes windows with; no menus, and a panel only when asked for.
    auto Config = ManagerConfigDir.Path() / "jwmrc";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before jwm starts and reads it.
    std::ofstream(Config) << "<?xml version=\"1.0\"?>\n<JWM>\n"
                          << (WindowManager == TWindowManager::JwmWithPanel
                                  ? "    <Tray x=\"0\" y=\"-1\" height=\"" + std::to_string(PanelHeight) +
                                        "\" autohide=\"off\"><Spacer/></Tray>\n"
                                  : std::string())
                          << "    <Key mask=\"A\" key=\"F4\">close</Key>\n</JWM>\n";
    Manager = std::make_unique<TChildProcess>(
        std::vector<std::string>{"jwm", "-display", Server.Display(), "-f", Config.string()}, TEnvironment());
    if (!PollUntil([&] { return X.WindowManagerRunning() || !Manager->Running(); }) || !Manager->Running())
        throw std::runtime_error("the window manager did not start: " + Manager->Describe());
}

void TSession::Start(const std::string& Executable)
{
    Program = std::make_unique<TChildProcess>(std::vector<std::string>{Executable},
                                              ProgramEnvironment(Server.Display(), Runtime));
}

TWine& TSession::WineSession()
{
    // Made once and then kept. A non-null Wine is also how ClientOrigin knows that the form has a
    // Wine frame.
    if (!Wine)
        Wine = std::make_unique<TWine>(Server.Display(), Runtime);
    return *Wine;
}

void TSession::StartWindows(const std::string& Executable, std::string_view ShowOption)
{
    WineSetup::Require(Executable);
    // Called for its effect: Wine must be set before it is dereferenced for the command and
    // environment below.
    WineSession();
    // Wine draws the frame of its windows itself and keeps them from any
    // window manager; keys go to the window under the pointer.
    Maps.IncludeOverrideRedirect();
    User.FocusFollowsPointer();
    Program = std::make_unique<TChildProcess>(Wine->Command(Executable, ShowOption), Wine->Environment());
}

void TSession::Start(const TProgramUnderTest& ProgramUnderTest)
{
    if (ProgramUnderTest.Windows)
        StartWindows(ProgramUnderTest.Executable);
    else
        Start(ProgramUnderTest.Executable);
}

void PrintTo(const TProgramUnderTest& Program, std::ostream* Out)
{
    *Out << Program.Name << " (" << Program.Executable << ")";
}

std::pair<int, int> TSession::ClientOrigin(TWindowId Form1)
{
    if (!Wine)
        return {0, 0};
    auto Outer = X.RectOf(Form1);
    if (!Outer)
        throw std::runtime_error("the form's window is gone");
    // Both rectangles have to share one origin for the difference to mean anything: a window at
    // 100,50 with its client area at 104,76 gives 4,26. The form must not move between the two
    // reads.
    TRect Client = Wine->ProbeForm1().Client;
    return {Client.Left - Outer->Left, Client.Top - Outer->Top};
}

TWindowId TSession::WaitForWindow(const std::string& Title)
{
    std::vector<TWindowId> Found;
    bool Settled = PollUntil([&] {
        Found = X.ViewableWindowsNamed(Title);
        return !Found.empty() || !Program->Running();
    });
    // A program that exits without a window leaves Found empty and fails here too, as do two
    // windows with the same title.
    if (!Settled || Found.size() != 1)
        throw std::runtime_error(std::to_string(Found.size()) + " viewable windows titled \"" + Title +
                                 "\"; the program: " + Program->Describe());
    return Found.front();
}

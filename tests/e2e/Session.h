#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "Desktop.h"
#include "Process.h"
#include "Wine.h"
#include "XClient.h"
#include "XServer.h"

// The environment a user's desktop session would give the program on this
// display: none of the overrides that pick another platform or scale it.
TEnvironment ProgramEnvironment(const std::string& DisplayName, const TTempDir& RuntimeDir);

// The program under test: the Linux build, or a Windows build that runs
// under Wine. Name shows in test names.
struct TProgramUnderTest {
    std::string Name;
    std::string Executable;
    bool Windows = false;
};

void PrintTo(const TProgramUnderTest& Program, std::ostream* Out);

// A display of its own with the program under test on it. The members are
// torn down in reverse: the program first, the server last.
class TSession {
public:
    // Twm: one that announces neither its frames nor itself (no EWMH).
    // JwmWithPanel: jwm with a panel along the bottom of the screen
    // (PanelHeight pixels), which it leaves out of the work area.
    // Openbox: with its own settings, which know of RandR's monitors.
    enum class TWindowManager { None, Jwm, JwmWithPanel, Twm, Openbox };
    static constexpr int PanelHeight = 40;
    explicit TSession(TWindowManager Manager = TWindowManager::None, int ScreenWidth = 1280, int ScreenHeight = 1024);
    // No window manager, on a screen of this size.
    TSession(int ScreenWidth, int ScreenHeight) : TSession(TWindowManager::None, ScreenWidth, ScreenHeight) {}

    // The Linux program.
    void Start(const std::string& Executable);
    // A Windows program under Wine. ShowOption ("/max", "/min") starts it
    // with that show command, through `start /wait`.
    void StartWindows(const std::string& Executable, std::string_view ShowOption = {});
    // This session's Wine, made on first use (StartWindows uses it too).
    TWine& WineSession();
    void Start(const TProgramUnderTest& Program);
    // The one viewable window with this title, once it is there.
    TWindowId WaitForWindow(const std::string& Title);
    // Where the form's client area starts in its X window: at 0,0 for the
    // Linux program, inside the frame that Wine draws for a Windows one.
    std::pair<int, int> ClientOrigin(TWindowId Form1);

    TXvfb Server;
    TMapRecorder Maps{Server.Display()};
    TXConnection X{Server.Display()};
    TDesktop User{Server.Display()};
    TTempDir Runtime;
    TTempDir ManagerConfigDir;
    std::unique_ptr<TChildProcess> Manager;
    // Made by StartWindows; ends the program's wineserver after the program.
    std::unique_ptr<TWine> Wine;
    std::unique_ptr<TChildProcess> Program;
};

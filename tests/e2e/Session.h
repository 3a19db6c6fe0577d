#pragma once

#include <memory>
#include <string>

#include "Desktop.h"
#include "Process.h"
#include "XClient.h"
#include "XServer.h"

// The environment a user's desktop session would give the program on this
// display: none of the overrides that pick another platform or scale it.
TEnvironment ProgramEnvironment(const std::string& DisplayName, const TTempDir& RuntimeDir);

// A display of its own with the program under test on it. The members are
// torn down in reverse: the program first, the server last.
class TSession {
public:
    enum class TWindowManager { None, Jwm };
    explicit TSession(TWindowManager Manager = TWindowManager::None);

    void Start(const std::string& Executable);
    // The one viewable window with this title, once it is there.
    TWindowId WaitForWindow(const std::string& Title);

    TXvfb Server;
    TMapRecorder Maps{Server.Display()};
    TXConnection X{Server.Display()};
    TDesktop User{Server.Display()};
    TTempDir Runtime;
    TTempDir ManagerConfigDir;
    std::unique_ptr<TChildProcess> Manager;
    std::unique_ptr<TChildProcess> Program;
};

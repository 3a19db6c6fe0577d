// What a screen reader finds: the program's accessible tree read from
// outside, over AT-SPI on a private session bus, as assistive technology would.

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "LinuxProgram.h"
#include "Session.h"

namespace {

struct TAccessible {
    int Depth;
    std::string Role;
    std::string Name;
};

// One object a line: depth, role and name, separated by tabs.
std::vector<TAccessible> ParseTree(const std::string& Text)
{
    std::vector<TAccessible> Tree;
    std::istringstream Lines(Text);
    std::string Line;
    while (std::getline(Lines, Line)) {
        std::istringstream Fields(Line);
        TAccessible Object;
        std::string Depth;
        if (std::getline(Fields, Depth, '\t') && std::getline(Fields, Object.Role, '\t')) {
            std::getline(Fields, Object.Name);
            Object.Depth = std::stoi(Depth);
            Tree.push_back(Object);
        }
    }
    return Tree;
}

// The named children of the application's window "Form1", as "role name".
std::vector<std::string> ControlsOfForm1(const std::vector<TAccessible>& Tree)
{
    std::vector<std::string> Controls;
    for (std::size_t I = 0; I < Tree.size(); ++I) {
        if (Tree[I].Depth != 1 || Tree[I].Name != "Form1")
            continue;
        for (std::size_t J = I + 1; J < Tree.size() && Tree[J].Depth > 1; ++J)
            if (Tree[J].Depth == 2)
                Controls.push_back(Tree[J].Role + " " + Tree[J].Name);
    }
    return Controls;
}

// The bus starts the accessibility services detached from itself; they end
// with it. Made the parent of such orphans, the test reaps them once every
// process it started itself is gone, so none is left behind as a zombie.
class TOrphanReaper {
public:
    TOrphanReaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~TOrphanReaper()
    {
        PollUntil(
            [] {
                pid_t Reaped = 0;
                do {
                    errno = 0;
                    Reaped = waitpid(-1, nullptr, WNOHANG);
                } while (Reaped > 0);
                return Reaped < 0 && errno == ECHILD;
            },
            std::chrono::milliseconds(5000));
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    }
    TOrphanReaper(const TOrphanReaper&) = delete;
    TOrphanReaper& operator=(const TOrphanReaper&) = delete;
};

TEST(TAccessibilityTest, EveryControlOfForm1HasItsName)
{
    TOrphanReaper Reaper;
    TSession Session;
    // The bus, and the accessibility bus it starts on demand, keep their
    // sockets here; both end with this bus.
    TTempDir BusDir;
    std::string Address = "unix:path=" + (BusDir.Path() / "bus").string();
    TEnvironment BusEnvironment;
    BusEnvironment.Set("DISPLAY", Session.Server.Display())
        .Set("XDG_RUNTIME_DIR", BusDir.Path().string())
        .Set("DBUS_SESSION_BUS_ADDRESS", Address);
    TChildProcess Bus({"dbus-daemon", "--session", "--nofork", "--address=" + Address}, BusEnvironment);
    ASSERT_TRUE(PollUntil([&] { return std::filesystem::exists(BusDir.Path() / "bus") || !Bus.Running(); }) &&
                Bus.Running())
        << "no session bus: " << Bus.Describe();

    TEnvironment Environment = ProgramEnvironment(Session.Server.Display(), Session.Runtime);
    Environment.Set("DBUS_SESSION_BUS_ADDRESS", Address).Set("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    Session.Program = std::make_unique<TChildProcess>(std::vector<std::string>{LinuxProgram()}, Environment);
    TWindowId Form1 = Session.WaitForWindow("Form1");

    const std::vector<std::string> Expected{"push button Button1", "text Memo1", "text Memo2"};
    std::vector<std::string> Controls;
    std::string Tree;
    bool Read = PollUntil([&] {
        TCommandResult Result = RunCommand({ROWMIRROR_PYTHON3, ROWMIRROR_ACCESSIBLE_TREE}, BusEnvironment);
        Tree = Result.Stdout + Result.Stderr;
        Controls = ControlsOfForm1(ParseTree(Result.Stdout));
        return Controls == Expected;
    });
    EXPECT_TRUE(Read) << "the accessible tree:\n" << Tree;

    Session.X.SendDeleteWindow(Form1);
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    EXPECT_EQ(Session.Program->Stderr(), "");
}

} // namespace

// With only a Wayland display, no X server: the program shows its window
// natively through Qt's Wayland plugin, and ends normally when asked to.
// The compositor is Weston with no screen of its own (headless); the
// client's protocol log (WAYLAND_DEBUG) shows what the program asked of it.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "LinuxProgram.h"
#include "Process.h"
#include "Session.h"

namespace {

constexpr const char* SocketName = "rowmirror-wayland";

// A protocol log's requests, e.g. "-> xdg_toplevel@14.set_title("Form1")".
bool Logged(const std::string& Log, const std::string& Pattern)
{
    return std::regex_search(Log, std::regex(Pattern));
}

// A headless compositor on its own socket in Runtime.
std::unique_ptr<TChildProcess> StartCompositor(const TTempDir& Runtime)
{
    TEnvironment CompositorEnvironment;
    CompositorEnvironment.Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Set("XDG_RUNTIME_DIR", Runtime.Path().string());
    auto Compositor = std::make_unique<TChildProcess>(
        std::vector<std::string>{"weston", "--backend=headless-backend.so", "--socket=" + std::string(SocketName),
                                 "--idle-time=0"},
        CompositorEnvironment);
    EXPECT_TRUE(
        PollUntil([&] { return std::filesystem::exists(Runtime.Path() / SocketName) || !Compositor->Running(); }));
    EXPECT_TRUE(Compositor->Running()) << Compositor->Describe();
    return Compositor;
}

// The program on that compositor alone, logging the protocol to its standard error.
TEnvironment WaylandProgramEnvironment(const TTempDir& Runtime)
{
    TEnvironment Environment = ProgramEnvironment("", Runtime);
    Environment.Unset("DISPLAY").Set("WAYLAND_DISPLAY", SocketName).Set("WAYLAND_DEBUG", "1");
    return Environment;
}

TEST(TWaylandTest, ShowsForm1NativelyAndEndsWhenAsked)
{
    TTempDir Runtime;
    const auto Compositor = StartCompositor(Runtime);
    ASSERT_TRUE(Compositor->Running());

    TChildProcess Program({LinuxProgram()}, WaylandProgramEnvironment(Runtime));

    // Titled, sized, and a frame of that size handed over.
    const std::string Title = R"(xdg_toplevel@\d+\.set_title\("Form1"\))";
    const std::string Geometry = R"(xdg_surface@\d+\.set_window_geometry\(0, 0, 696, 480\))";
    const std::string Buffer = R"(create_buffer\(new id wl_buffer@\d+, \d+, 696, 480,)";
    const std::string Committed = R"(wl_surface@\d+\.attach\(wl_buffer@\d+, 0, 0\))";
    bool Shown = PollUntil([&] {
        std::string Log = Program.Stderr();
        return !Program.Running() ||
               (Logged(Log, Title) && Logged(Log, Geometry) && Logged(Log, Buffer) && Logged(Log, Committed));
    });
    ASSERT_TRUE(Shown && Program.Running()) << Program.Describe() << "\n" << Program.Stderr();
    EXPECT_TRUE(Logged(Program.Stderr(), R"(xdg_surface@\d+\.get_toplevel)"));

    kill(Program.Pid(), SIGTERM);
    std::optional<int> Status = Program.WaitStatus();
    ASSERT_TRUE(Status) << "still running after it was asked to end";
    EXPECT_TRUE(ExitedWith(*Status, 0)) << DescribeStatus(*Status);
}

// As when an X server goes away: one line that names the display, status 1.
// The protocol log shows when the window is up; its lines start with the
// time in brackets.
TEST(TWaylandTest, ALostCompositorEndsTheProgramWithOneLine)
{
    TTempDir Runtime;
    const auto Compositor = StartCompositor(Runtime);
    ASSERT_TRUE(Compositor->Running());
    TChildProcess Program({LinuxProgram()}, WaylandProgramEnvironment(Runtime));
    ASSERT_TRUE(PollUntil([&] {
        return !Program.Running() || Logged(Program.Stderr(), R"(wl_surface@\d+\.attach\(wl_buffer@\d+, 0, 0\))");
    }));
    ASSERT_TRUE(Program.Running()) << Program.Describe() << "\n" << Program.Stderr();

    kill(Compositor->Pid(), SIGKILL);
    std::optional<int> Status = Program.WaitStatus();
    ASSERT_TRUE(Status) << "still running after its compositor went away";
    EXPECT_TRUE(ExitedWith(*Status, 1)) << DescribeStatus(*Status);
    std::string Said;
    std::istringstream Lines(Program.Stderr());
    for (std::string Line; std::getline(Lines, Line);)
        if (!Line.starts_with('['))
            Said += Line + "\n";
    EXPECT_EQ(Said, LinuxProgram() + ": lost the connection to the Wayland display \"" + SocketName + "\"\n");
}

} // namespace

// Without a display there is nowhere to show an error box: the program says
// so on stderr, in one line, and fails. The same for a Wayland display that
// cannot be found, and for a screen of 8-bit colour, which Qt cannot draw a
// text cursor on.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>

#include "LinuxProgram.h"
#include "Process.h"
#include "Session.h"
#include "XServer.h"

namespace {

enum class TDisplayCase { Unset, Empty, NobodyListening, WaylandWithoutRuntimeDir, EightBitScreen };

const char* NameOf(TDisplayCase Case)
{
    switch (Case) {
    case TDisplayCase::Unset:
        return "DisplayUnset";
    case TDisplayCase::Empty:
        return "DisplayEmpty";
    case TDisplayCase::NobodyListening:
        return "NobodyListening";
    case TDisplayCase::WaylandWithoutRuntimeDir:
        return "WaylandWithoutRuntimeDir";
    case TDisplayCase::EightBitScreen:
        return "EightBitScreen";
    }
    return "Unknown";
}

void PrintTo(TDisplayCase Case, std::ostream* Out)
{
    *Out << NameOf(Case);
}

class TNoDisplayTest : public testing::TestWithParam<TDisplayCase> {};

std::string Lowered(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    return Text;
}

TEST_P(TNoDisplayTest, OneLineOnStderrAndAFailingExit)
{
    TTempDir Runtime;
    std::unique_ptr<TXvfb> Server;
    std::string Display;
    if (GetParam() == TDisplayCase::NobodyListening)
        Display = UnusedDisplay();
    if (GetParam() == TDisplayCase::EightBitScreen) {
        Server = std::make_unique<TXvfb>(8);
        Display = Server->Display();
    }
    TEnvironment Environment = ProgramEnvironment(Display, Runtime);
    if (GetParam() == TDisplayCase::Unset)
        Environment.Unset("DISPLAY");
    // Without XDG_RUNTIME_DIR the Wayland library has its own line to say.
    if (GetParam() == TDisplayCase::WaylandWithoutRuntimeDir)
        Environment.Unset("DISPLAY").Unset("XDG_RUNTIME_DIR").Set("WAYLAND_DISPLAY", "wayland-0");

    TCommandResult Result = RunCommand({LinuxProgram()}, Environment);

    EXPECT_TRUE(WIFEXITED(Result.Outcome) && WEXITSTATUS(Result.Outcome) == 1) << DescribeStatus(Result.Outcome);
    EXPECT_EQ(Result.Stdout, "");
    EXPECT_EQ(std::count(Result.Stderr.begin(), Result.Stderr.end(), '\n'), 1) << Result.Stderr;
    EXPECT_TRUE(Result.Stderr.ends_with('\n')) << Result.Stderr;
    EXPECT_NE(Lowered(Result.Stderr).find("display"), std::string::npos) << Result.Stderr;
    if (GetParam() == TDisplayCase::WaylandWithoutRuntimeDir) {
        EXPECT_NE(Result.Stderr.find("XDG_RUNTIME_DIR"), std::string::npos) << Result.Stderr;
    }
    if (!Display.empty()) {
        EXPECT_NE(Result.Stderr.find(Display), std::string::npos) << "the display tried should be named";
    }
}

INSTANTIATE_TEST_SUITE_P(, TNoDisplayTest,
                         testing::Values(TDisplayCase::Unset, TDisplayCase::Empty, TDisplayCase::NobodyListening,
                                         TDisplayCase::WaylandWithoutRuntimeDir, TDisplayCase::EightBitScreen),
                         [](const auto& Info) { return std::string(NameOf(Info.param)); });

} // namespace

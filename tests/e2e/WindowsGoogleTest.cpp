/*
 * Runs a GoogleTest program under Wine and turns its printed output into failures of the calling
 * test. RunWindowsTests captures the output and wait status, ReadVerdicts sorts the text into
 * passed and failed tests, and ExpectEveryTestPassed checks those verdicts against the exit
 * status. The parser depends on uncoloured output with bare "\n" line ends, which the run step
 * provides.
 */
#include "WindowsGoogleTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

#include "WindowsPrograms.h"

namespace {

// The longest run, the 32-bit one's under qemu-i386, takes ten seconds.
constexpr std::chrono::minutes RunLimit{2};

bool StartsWith(std::string_view Text, std::string_view Start)
{
    return Text.substr(0, Start.size()) == Start;
}

// A result line's test: up to the parameter's description or the time.
std::string TestNamed(std::string_view Rest)
{
    // When neither mark is found, both searches give npos and the whole rest is the name; "A.B/0
    // (3 ms)" gives "A.B/0".
    return std::string(Rest.substr(0, std::min(Rest.find(", where "), Rest.find(" ("))));
}

} // namespace

TWindowsTestRun RunWindowsTests(TSession& Session, const std::string& Executable, const std::string& Filter,
                                const std::optional<TEnvironment>& Environment)
{
    WineSetup::Require(Executable);
    std::vector<std::string> Command = Session.WineSession().Command(Executable);
    Command.push_back("--gtest_color=no");
    if (!Filter.empty())
        Command.push_back("--gtest_filter=" + Filter);
    Session.Program =
        std::make_unique<TChildProcess>(Command, Environment ? *Environment : Session.WineSession().Environment());
    TWindowsTestRun Run;
    Run.Program = Executable;
    Run.Outcome = Session.Program->WaitStatus(RunLimit);
    Run.Output = Session.Program->Stdout();
    // A carriage return left in would end up at the end of each test name.
    std::erase(Run.Output, '\r');
    Run.Description = Session.Program->Describe();
    return Run;
}

TTestVerdicts ReadVerdicts(std::string_view Output)
{
    TTestVerdicts Verdicts;
    std::optional<TTestVerdicts::TFailed> Running;
    while (!Output.empty()) {
        const std::size_t End = std::min(Output.find('\n'), Output.size());
        const std::string_view Line = Output.substr(0, End);
        // A last line without "\n" has End equal to the size, so the cap keeps the removal within
        // the view.
        Output.remove_prefix(std::min(End + 1, Output.size()));
        if (StartsWith(Line, "[ RUN      ] ")) {
            // A new test starting before the last one got a result line means that one has no
            // verdict, so it counts as failed.
            if (Running)
                Verdicts.Failed.push_back(*Running);
            Running = TTestVerdicts::TFailed{TestNamed(Line.substr(13)), {}};
        } else if (!Running) {
            // GoogleTest's closing summary repeats the FAILED lines; with no test open they are
            // skipped here and not counted twice.
            continue;
        } else if (StartsWith(Line, "[       OK ] ")) {
            Verdicts.Passed.push_back(Running->Name);
            Running.reset();
        } else if (StartsWith(Line, "[  FAILED  ] ") || StartsWith(Line, "[  SKIPPED ] ")) {
            if (StartsWith(Line, "[  SKIPPED ] "))
                Running->Said += "(skipped)\n";
            Verdicts.Failed.push_back(*Running);
            Running.reset();
        } else {
            Running->Said += std::string(Line) + "\n";
        }
    }
    if (Running) {
        Running->Said += "(the program ended during this test)\n";
        Verdicts.Failed.push_back(*Running);
    }
    return Verdicts;
}

void ExpectEveryTestPassed(const TWindowsTestRun& Run)
{
    const TTestVerdicts Verdicts = ReadVerdicts(Run.Output);
    for (const TTestVerdicts::TFailed& Failed : Verdicts.Failed)
        ADD_FAILURE() << Failed.Name << " failed in " << Run.Program << ":\n" << Failed.Said;
    EXPECT_FALSE(Verdicts.Passed.empty() && Verdicts.Failed.empty()) << "no test ran: " << Run.Description;
    // Checked after the verdicts are reported, so a run that hung still names its failed tests; it
    // returns before the empty status is read.
    ASSERT_TRUE(Run.Outcome) << "still running: " << Run.Description;
    // A failed test ends the program with status 1; any other end tells more.
    if (Verdicts.Failed.empty())
        EXPECT_TRUE(ExitedWith(*Run.Outcome, 0)) << Run.Description;
    else
        EXPECT_TRUE(ExitedWith(*Run.Outcome, 1)) << Run.Description;
    std::cout << Run.Program << ": " << Verdicts.Passed.size() << " tests passed, " << Verdicts.Failed.size()
              << " failed\n";
}

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Process.h"
#include "Session.h"

// A GoogleTest program of a Windows build (tests/e2e/wine/), run under
// Wine, and what it said of each of its tests.

struct TWindowsTestRun {
    std::string Program;
    // The raw wait status, or nothing when it was still running at the limit.
    std::optional<int> Outcome;
    // Its standard output, lines ended by "\n" alone.
    std::string Output;
    std::string Description;
};

// Runs Executable's tests that Filter names (a --gtest_filter; all when
// empty) in Session's Wine, in the Wine session's environment or the one
// given, to their end or a limit that leaves the 32-bit programs room.
TWindowsTestRun RunWindowsTests(TSession& Session, const std::string& Executable, const std::string& Filter = {},
                                const std::optional<TEnvironment>& Environment = {});

struct TTestVerdicts {
    struct TFailed {
        std::string Name;
        // What the test printed, its failures' messages among it.
        std::string Said;
    };
    std::vector<std::string> Passed;
    // Failed, skipped (which a Windows test never may), or cut short by the
    // program's end.
    std::vector<TFailed> Failed;
};

// What GoogleTest's output says of each test it ran.
TTestVerdicts ReadVerdicts(std::string_view Output);

// Fails the calling test once for each of the run's tests that did not
// pass, with what it said; and unless the program ran a test, and ended
// with status 0, in time.
void ExpectEveryTestPassed(const TWindowsTestRun& Run);

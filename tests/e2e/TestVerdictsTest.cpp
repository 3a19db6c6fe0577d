// What a Windows GoogleTest program's output says of each of its tests
// (WindowsGoogleTest.h): a test passes only by its own "OK" line, and what
// a failed one printed comes with it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "WindowsGoogleTest.h"

namespace {

// Feeds canned GoogleTest console output to ReadVerdicts and compares the names it sorts into
// passed and failed, and the first failure's text, with what the case expects. No test program is
// started: each case is a literal, and its Name serves both as the printed form and as the
// generated test's name, so it must be unique and fit for a GoogleTest name.
struct TCase {
    const char* Name;
    const char* Output;
    // Compared element by element with the names read, so a missing, repeated or reordered name
    // fails the case.
    std::vector<std::string> Passed;
    std::vector<std::string> Failed;
    // What the first failed test said.
    std::string Said;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in TCase's namespace.
void PrintTo(const TCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TReadVerdictsTest : public testing::TestWithParam<TCase> {};

TEST_P(TReadVerdictsTest, TellsEachTestsVerdict)
{
    const TTestVerdicts Verdicts = ReadVerdicts(GetParam().Output);
    EXPECT_EQ(Verdicts.Passed, GetParam().Passed);
    std::vector<std::string> Failed;
    for (const TTestVerdicts::TFailed& Each : Verdicts.Failed)
        Failed.push_back(Each.Name);
    EXPECT_EQ(Failed, GetParam().Failed);
    // EXPECT_EQ above doesn't stop the test, so the list can be empty here even when a failure was
    // expected, and front() on an empty vector is undefined.
    if (!Verdicts.Failed.empty()) {
        EXPECT_EQ(Verdicts.Failed.front().Said, GetParam().Said);
    }
}

// In PassedAndFailed, Shrinks has two FAILED lines, its own and the one in the closing summary,
// but is expected once, with the three lines between its RUN and first FAILED line as its text.
INSTANTIATE_TEST_SUITE_P(
    , TReadVerdictsTest,
    testing::Values(
        TCase{"PassedAndFailed",
              "[==========] Running 2 tests from 1 test suite.\n"
              "[ RUN      ] TMemoTest.Grows\n"
              "[       OK ] TMemoTest.Grows (3 ms)\n"
              "[ RUN      ] TMemoTest.Shrinks\n"
              "..\\tests\\MemoTest.cpp:12: Failure\n"
              "Value of: Shrunk\n"
              "the memo shrinks\n"
              "[  FAILED  ] TMemoTest.Shrinks (1 ms)\n"
              "[==========] 2 tests from 1 test suite ran. (4 ms total)\n"
              "[  PASSED  ] 1 test.\n"
              "[  FAILED  ] 1 test, listed below:\n"
              "[  FAILED  ] TMemoTest.Shrinks\n",
              {"TMemoTest.Grows"},
              {"TMemoTest.Shrinks"},
              "..\\tests\\MemoTest.cpp:12: Failure\nValue of: Shrunk\nthe memo shrinks\n"},
        TCase{"AParameterisedTestNamedWithoutItsParameter",
              "[ RUN      ] Cases/TClickTest.Runs/FreeFormByMouse\n"
              "[  FAILED  ] Cases/TClickTest.Runs/FreeFormByMouse, where GetParam() = 4-byte object (2 ms)\n",
              {},
              {"Cases/TClickTest.Runs/FreeFormByMouse"},
              ""},
        TCase{"ASkippedTestFails",
              "[ RUN      ] TMemoTest.Grows\n[  SKIPPED ] TMemoTest.Grows (0 ms)\n",
              {},
              {"TMemoTest.Grows"},
              "(skipped)\n"},
        // A crash that no handler caught: the program's output just stops.
        TCase{"AProgramThatEndsDuringATestFailsIt",
              "[ RUN      ] TMemoTest.Grows\n[       OK ] TMemoTest.Grows (0 ms)\n"
              "[ RUN      ] TMemoTest.Shrinks\nhalf\n",
              {"TMemoTest.Grows"},
              {"TMemoTest.Shrinks"},
              "half\n(the program ended during this test)\n"},
        TCase{"NoTestRan", "[==========] Running 0 tests from 0 test suites.\n[  PASSED  ] 0 tests.\n", {}, {}, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace

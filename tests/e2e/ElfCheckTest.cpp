// The Linux programs read as files, the way the dynamic loader would: where
// they look for their libraries. Needs no display and runs nothing.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "LinuxProgram.h"
#include "Process.h"

namespace {

struct TElfProgram {
    const char* Name;
    std::string Path;
};

void PrintTo(const TElfProgram& Program, std::ostream* Out)
{
    *Out << Program.Name;
}

class TElfCheckTest : public testing::TestWithParam<TElfProgram> {};

// An empty entry of a search path is the current folder: a program started
// from a folder holding a library of the name it needs would load that one.
TEST_P(TElfCheckTest, SearchesNoEmptyLibraryPath)
{
    TCommandResult Result = RunCommand({"readelf", "--dynamic", GetParam().Path}, TEnvironment());
    ASSERT_TRUE(ExitedWith(Result.Outcome, 0)) << Result.Stderr;
    ASSERT_NE(Result.Stdout.find("(NEEDED)"), std::string::npos) << "not a dynamic program: " << Result.Stdout;
    std::regex SearchPath("\\((RPATH|RUNPATH)\\)\\s+Library r(un)?path: \\[([^\\]]*)\\]");
    for (auto It = std::sregex_iterator(Result.Stdout.begin(), Result.Stdout.end(), SearchPath);
         It != std::sregex_iterator(); ++It) {
        std::stringstream Entries((*It)[3].str() + ":");
        int Empty = 0;
        for (std::string Entry; std::getline(Entries, Entry, ':');)
            Empty += Entry.empty();
        EXPECT_EQ(Empty, 0) << (*It)[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, TElfCheckTest,
                         testing::Values(TElfProgram{"Rowmirror", LinuxProgram()},
                                         TElfProgram{"CorruptForm", ROWMIRROR_CORRUPT_EXE},
                                         TElfProgram{"TabStop", ROWMIRROR_TABSTOP_EXE},
                                         TElfProgram{"Seam", ROWMIRROR_SEAM_EXE}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace

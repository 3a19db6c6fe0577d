// The Linux programs read as files, the way the dynamic loader would: where
// they look for their libraries. Needs no display and runs nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// The dynamic loader looks up each symbol of every library in the order the
// program names its libraries, and most symbols are the C library's: ahead
// of it come only Qt's and the C++ runtime's, as in a plain Qt program.
TEST_P(TElfCheckTest, NamesTheCLibraryRightAfterQtAndTheCxxRuntime)
{
    TCommandResult Result = RunCommand({"readelf", "--dynamic", GetParam().Path}, TEnvironment());
    ASSERT_TRUE(ExitedWith(Result.Outcome, 0)) << Result.Stderr;
    std::regex Needed("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]*)\\]");
    std::vector<std::string> Names;
    for (auto It = std::sregex_iterator(Result.Stdout.begin(), Result.Stdout.end(), Needed);
         It != std::sregex_iterator(); ++It)
        Names.push_back((*It)[1].str());
    const auto C = std::find(Names.begin(), Names.end(), "libc.so.6");
    ASSERT_NE(C, Names.end()) << Result.Stdout;
    const std::regex Ahead("libQt6\\w+\\.so\\.6|libstdc\\+\\+\\.so\\.6|libgcc_s\\.so\\.1");
    for (auto It = Names.begin(); It != C; ++It)
        EXPECT_TRUE(std::regex_match(*It, Ahead)) << *It << " comes before the C library";
}

INSTANTIATE_TEST_SUITE_P(Programs, TElfCheckTest,
                         testing::Values(TElfProgram{"Rowmirror", LinuxProgram()},
                                         TElfProgram{"CorruptForm", ROWMIRROR_CORRUPT_EXE},
                                         TElfProgram{"TabStop", ROWMIRROR_TABSTOP_EXE},
                                         TElfProgram{"Seam", ROWMIRROR_SEAM_EXE}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace

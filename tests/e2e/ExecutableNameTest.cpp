// The application's title comes from the executable's file name, whatever
// that name is: cut at its first ".", every character after the first in
// lower case (all of Unicode), bytes that are not UTF-8 shown as U+FFFD, and
// a backslash taken as part of the name. It shows as the caption of the
// error box that a damaged form definition brings up.

#include <gtest/gtest.h>

#include <filesystem>

#include "ErrorBoxChecks.h"

namespace {

struct TNameCase {
    const char* Label;
    const char* FileName;
    const char* Title;
};

void PrintTo(const TNameCase& Case, std::ostream* Out)
{
    *Out << Case.Label;
}

class TExecutableNameTest : public testing::TestWithParam<TNameCase> {};

TEST_P(TExecutableNameTest, ErrorBoxCaptionIsTheTitle)
{
    TTempDir Folder;
    auto Copy = Folder.Path() / GetParam().FileName;
    std::filesystem::copy_file(ROWMIRROR_CORRUPT_EXE, Copy);
    std::filesystem::permissions(Copy, std::filesystem::perms::owner_all);

    TSession Session;
    Session.Start(Copy.string());
    ASSERT_NO_FATAL_FAILURE(ExpectOneErrorBoxThenACleanExit(Session, GetParam().Title));
    EXPECT_EQ(Session.Program->Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(
    , TExecutableNameTest,
    testing::Values(TNameCase{"Cyrillic", "МИР.exe", "Мир"},
                    TNameCase{"Polish", "ŁÓDŹ.bin", "Łódź"},
                    TNameCase{"Backslash", "OLD\\STYLE.EXE", "Old\\style"},
                    TNameCase{"NotUtf8", "\xff" "BAD\xfeNAME.x.y", "\xef\xbf\xbd" "bad\xef\xbf\xbdname"}),
    [](const auto& Info) { return std::string(Info.param.Label); });

} // namespace

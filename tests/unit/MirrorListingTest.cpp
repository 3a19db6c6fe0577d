/*
 * Runs ListTableAndMirror on string lists and compares both with fixed lines: the table on the
 * left, its mirrored rows on the right. TFaultyStrings wraps the lists to make a chosen append
 * throw, which shows what a broken run leaves behind and that a later run recovers.
 */
#include <gtest/gtest.h>

#include "FaultyStrings.h"
#include "forms/MirrorListing.h"
#include "framework/Strings.h"

using namespace Framework;

namespace {

using TLines = std::vector<std::string>;

const TLines SampleLines = {"1", "3", "16", "14", "13", "15", "2", "4",
                            "8", "6", "11", "9", "12", "10", "5", "7"};
// Each four lines of SampleLines reversed: 1, 3, 16, 14 becomes 14, 16, 3, 1.
const TLines MirrorLines = {"14", "16", "3", "1", "4", "2", "15", "13",
                            "9", "11", "6", "8", "7", "5", "10", "12"};

// The last line gets its CR LF too, as the lists' Text() is expected to give it.
std::string TextOf(const TLines& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line + "\r\n";
    return Text;
}

} // namespace

TEST(ListTableAndMirror, ReplacesWhateverTheListsHeldAndRepeatsExactly)
{
    TStringList Left{"Memo1"};
    TStringList Right{"typed by the user", "", "more text"};
    for (int Run = 1; Run <= 5; ++Run) {
        ListTableAndMirror(Left, Right);
        EXPECT_EQ(Left.ToVector(), SampleLines) << "run " << Run;
        EXPECT_EQ(Right.ToVector(), MirrorLines) << "run " << Run;
        EXPECT_EQ(Left.Text(), TextOf(SampleLines));
        EXPECT_EQ(Right.Text(), TextOf(MirrorLines));
    }
}

TEST(ListTableAndMirror, RightListShowsEachGroupOfFourReversed)
{
    TStringList Left, Right;
    ListTableAndMirror(Left, Right);
    for (int Row = 0; Row < 4; ++Row)
        for (int K = 0; K < 4; ++K)
            EXPECT_EQ(Right[4 * Row + K], Left[4 * Row + 3 - K]);
}

// The n-th append of all 32 fails: 1..16 hit the left list, 17..32 the right.
TEST(ListTableAndMirror, AFailedAppendKeepsEarlierLinesAndTheNextRunStartsClean)
{
    for (int FailAt = 1; FailAt <= 32; ++FailAt) {
        SCOPED_TRACE("append " + std::to_string(FailAt) + " fails");
        TStringList Left{"old"}, Right{"old"};
        // 0 means this list does not fail, since the wrapper's count is already 1 at its first
        // comparison.
        int LeftFailAt = FailAt <= 16 ? FailAt : 0;
        int RightFailAt = FailAt > 16 ? FailAt - 16 : 0;
        TFaultyStrings FaultyLeft(Left, LeftFailAt), FaultyRight(Right, RightFailAt);

        EXPECT_THROW(ListTableAndMirror(FaultyLeft, FaultyRight), Exception);

        // For FailAt 20 the left list is complete with 16 lines and the right fails on its 4th
        // append, keeping 3. This relies on the left list being filled before the right one
        // starts.
        const std::size_t LeftKept = std::min(FailAt - 1, 16);
        const std::size_t RightKept = FailAt > 16 ? FailAt - 17 : 0;
        EXPECT_EQ(Left.ToVector(), TLines(SampleLines.begin(), SampleLines.begin() + LeftKept));
        EXPECT_EQ(Right.ToVector(), TLines(MirrorLines.begin(), MirrorLines.begin() + RightKept));

        // Uses the same lists without the wrappers, so the partial lines must be cleared away
        // first.
        ListTableAndMirror(Left, Right);
        EXPECT_EQ(Left.ToVector(), SampleLines);
        EXPECT_EQ(Right.ToVector(), MirrorLines);
    }
}

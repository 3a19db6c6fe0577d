// Where the Windows backend's own box wraps a text: pure layout, so it runs
// here with one width per character. The box relies on it for every line a
// system EDIT would take minutes to wrap.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "text/WrappedRows.h"

using namespace Framework;

namespace {

using TRows = std::vector<std::pair<std::size_t, std::size_t>>;

// Lays out Text with every wchar_t one wide, so Width is also the number of units that fit in a
// row. Each pair is a row's start and the offset just past its end.
TRows Wrap(std::wstring_view Text, int Width)
{
    TWrappedRows Rows;
    Rows.Wrap(Text, Width, [](wchar_t) { return 1; });
    TRows Out;
    for (std::size_t Row = 0; Row < Rows.Count(); ++Row)
        Out.emplace_back(Rows.Start(Row), Rows.End(Row));
    return Out;
}

struct TWrapCase {
    const char* Name;
    std::wstring Text;
    int Width;
    // A row's end leaves out the line break, so the next row may start one or two units later: 2
    // and then 4 across a CR LF.
    TRows Rows;
};

TEST(TWrappedRowsTest, RowsStartAndEndWhereTheBoxShowsThem)
{
    // At width 8, "aaa bbb " fits exactly, so the wrap comes after its second space, at 8. Among
    // ideographs the last allowed place counts, not the last space. Where closing punctuation
    // would start the next row, the wrap moves back: at width 2 it cannot fall at 2, before the
    // full stop, so it falls at 1 and the next row is 1 to 3. Even a row of width 0 takes one
    // whole character, or the layout would never advance.
    const TWrapCase Cases[] = {
        {"empty text, one empty row", L"", 10, {{0, 0}}},
        {"CR LF, LF and CR each end a line", L"ab\r\ncd\ne\rf", 10, {{0, 2}, {4, 6}, {7, 8}, {9, 10}}},
        {"a final line break ends with an empty row", L"ab\r\n", 10, {{0, 2}, {4, 4}}},
        {"break after the last space that fits", L"aaa bbb ccc", 8, {{0, 8}, {8, 11}}},
        {"a word wider than the row breaks inside", L"xxxxxxxxxx", 4, {{0, 4}, {4, 8}, {8, 10}}},
        {"spaces at a row's end hang past the edge", L"aaaa    b", 4, {{0, 8}, {8, 9}}},
        {"a row too narrow for one character still takes one", L"abc", 0, {{0, 1}, {1, 2}, {2, 3}}},
        {"a long word after a short one starts its own row", L"ab xxxxxx", 4, {{0, 3}, {3, 7}, {7, 9}}},
        {"never between the halves of a surrogate pair", L"a\xD83D\xDE00\xD83D\xDE00", 2, {{0, 1}, {1, 3}, {3, 5}}},
        {"a pair wider than the row has it to itself", L"\xD83D\xDE00\xD83D\xDE00", 1, {{0, 2}, {2, 4}}},
        {"a letter keeps its combining marks", L"abe\u0301\u0302cd", 3, {{0, 2}, {2, 5}, {5, 7}}},
        {"between ideographs at the row's edge", L"\u6F22\u5B57\u6F22\u5B57\u6F22", 2, {{0, 2}, {2, 4}, {4, 5}}},
        {"a space early in a row of ideographs does not pull the wrap back", L"\u6F22 \u6F22\u6F22\u6F22\u6F22", 4,
         {{0, 4}, {4, 6}}},
        {"between kana and Hangul syllables", L"\u3042\u3044\uAC00\uAC01\u30A2", 3, {{0, 3}, {3, 5}}},
        {"between a Latin word and an ideograph", L"ab\u6F22cd", 2, {{0, 2}, {2, 3}, {3, 5}}},
        {"not before closing punctuation", L"\u6F22\u5B57\u3002\u6F22", 2, {{0, 1}, {1, 3}, {3, 4}}},
        {"not after opening punctuation", L"\u6F22\u300C\u5B57\u6F22", 2, {{0, 1}, {1, 3}, {3, 4}}},
        {"an ideograph keeps its combining mark", L"\u6F22\u5B57\u3099\u6F22", 2, {{0, 1}, {1, 3}, {3, 4}}},
        {"never inside an ideograph's surrogate pair", L"\u6F22\xD840\xDC0B\xD840\xDC0B", 3, {{0, 3}, {3, 5}}},
        {"after spaces that hang among ideographs", L"\u6F22  \u5B57\u6F22", 2, {{0, 3}, {3, 5}}},
    };
    for (const TWrapCase& Case : Cases)
        EXPECT_EQ(Wrap(Case.Text, Case.Width), Case.Rows) << Case.Name;
}

TEST(TWrappedRowsTest, ACaretAtAWrapShowsOnTheNextRowAndAtALineEndOnItsOwn)
{
    TWrappedRows Rows;
    // The rows are 0 to 4, 4 to 6 and 8 to 10. Offset 4 is both an end and a start and goes to the
    // later row; 6 stands before the CR LF, so no other row can claim it.
    Rows.Wrap(L"xxxxxx\r\nab", 4, [](wchar_t) { return 1; });
    ASSERT_EQ(Rows.Count(), 3u);
    EXPECT_EQ(Rows.RowOf(0), 0u);
    EXPECT_EQ(Rows.RowOf(4), 1u);
    EXPECT_EQ(Rows.RowOf(6), 1u);
    EXPECT_EQ(Rows.RowOf(8), 2u);
    EXPECT_EQ(Rows.RowOf(10), 2u);
}

TEST(TWrappedRowsTest, AMegabyteLineWrapsIntoEveryRowItNeeds)
{
    const std::wstring Line(1'000'000, L'x');
    TWrappedRows Rows;
    // A width of 30 holds ten characters of 3, so a million of them need 100,000 rows and the last
    // one starts at 99,999 * 10 = 999,990.
    Rows.Wrap(Line, 30, [](wchar_t) { return 3; });
    ASSERT_EQ(Rows.Count(), 100'000u);
    EXPECT_EQ(Rows.Start(99'999), 999'990u);
    EXPECT_EQ(Rows.End(99'999), 1'000'000u);
}

TEST(TWrappedRowsTest, ALineIsLongOnlyPastTheLimitAndAnyLineBreakEndsIt)
{
    // The limit itself is still allowed: 4 units pass a limit of 4 and 5 do not. The break's own
    // units are not counted, and later lines are checked like the first.
    EXPECT_FALSE(HasLineLongerThan(std::wstring(4, L'x'), 4));
    EXPECT_TRUE(HasLineLongerThan(std::wstring(5, L'x'), 4));
    EXPECT_FALSE(HasLineLongerThan(L"xxxx\r\nxxxx\nxxxx\rxxxx", 4));
    EXPECT_TRUE(HasLineLongerThan(L"x\r\nxxxxx", 4));
}

TRows RowsOf(const TWrappedRows& Rows)
{
    TRows Out;
    for (std::size_t Row = 0; Row < Rows.Count(); ++Row)
        Out.emplace_back(Rows.Start(Row), Rows.End(Row));
    return Out;
}

// Wide and narrow characters, spaces, every line break, pairs and marks,
// ideographs and the punctuation that may not start or end a row: the
// cases where a row's end depends on what follows it.
TEST(TWrappedRowsTest, RewrappingAfterAnEditGivesTheRowsOfAWholeWrap)
{
    // Repeated letters and spaces are drawn more often. CR and LF, and the two halves of the pair,
    // are drawn singly, so an edit can join or split them and leave lone halves.
    const std::wstring Alphabet = L"aaaaW    \r\n\xD83D\xDE00\u0301\u6F22\u6F22\u5B57\u3042\u3002\u300C\u3099";
    const auto WidthOf = [](wchar_t C) { return C == L'W' ? 4 : C == 0x0301 ? 0 : 1; };
    // The seed is fixed, so the round and edit named in a failure can be reached again by running
    // the test again.
    std::mt19937 Random(20270103);
    auto Pick = [&](std::size_t Count) {
        std::wstring Text;
        for (std::size_t I = 0; I < Count; ++I)
            Text += Alphabet[std::uniform_int_distribution<std::size_t>(0, Alphabet.size() - 1)(Random)];
        return Text;
    };
    for (int Round = 0; Round < 3000; ++Round) {
        // Widths from 0 to 9 include ones narrower than a W, which is 4 wide.
        const int Width = std::uniform_int_distribution<int>(0, 9)(Random);
        std::wstring Text = Pick(std::uniform_int_distribution<std::size_t>(0, 60)(Random));
        TWrappedRows Rows;
        Rows.Wrap(Text, Width, WidthOf);
        // The edits build on each other: each Rewrap starts from rows that the one before it left,
        // so an error carried along would show too.
        for (int Edit = 0; Edit < 5; ++Edit) {
            const std::size_t From = std::uniform_int_distribution<std::size_t>(0, Text.size())(Random);
            // From may be the text's very end, where nothing can be removed; the minimum keeps the
            // removed range inside the text.
            const std::size_t Removed =
                std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(Text.size() - From, 6))(Random);
            const std::wstring With = Pick(std::uniform_int_distribution<std::size_t>(0, 6)(Random));
            // Copied now, because Rewrap changes the rows in place.
            const TRows Before = RowsOf(Rows);
            Text.replace(From, Removed, With);
            // Rewrap is given the text after the edit, so it needs the removed and inserted
            // lengths to match the old rows' offsets to the new ones.
            const TWrappedRows::TRowChange Change = Rows.Rewrap(Text, From, Removed, With.size(), Width, WidthOf);
            TWrappedRows Whole;
            Whole.Wrap(Text, Width, WidthOf);
            ASSERT_EQ(RowsOf(Rows), RowsOf(Whole)) << "round " << Round << ", edit " << Edit << ", width " << Width;
            if (!Change.Moved) {
                // Rows outside the change stand as they were, moved with the text.
                for (std::size_t Row = 0; Row < Change.First; ++Row)
                    ASSERT_EQ(RowsOf(Whole)[Row], Before[Row]) << "round " << Round;
                // Without Moved, the edit may not change the number of rows, so a row's index
                // means the same before and after.
                ASSERT_EQ(Before.size(), Whole.Count()) << "round " << Round;
            }
        }
    }
}

} // namespace

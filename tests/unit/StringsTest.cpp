/*
 * Checks how text and lists of lines turn into each other, and the free functions that find, count
 * and append lines. Reading accepts CR, LF and CR LF alike, while a list's Text writes CR LF after
 * every line. The line break table puts the same text through all the functions, so that their
 * answers cannot disagree.
 */
#include <gtest/gtest.h>

#include "framework/Exception.h"
#include "text/LineBreaks.h"
#include "framework/Strings.h"

using namespace Framework;

TEST(TStringList, TextIsEveryLineFollowedByCrLf)
{
    TStringList Lines;
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_EQ(Lines.Text(), "");
    // Add returns the index of the new line, and an empty line takes up an index like any other.
    EXPECT_EQ(Lines.Add("1"), 0);
    EXPECT_EQ(Lines.Add(""), 1);
    EXPECT_EQ(Lines.Add("-3"), 2);
    EXPECT_EQ(Lines.Count(), 3);
    EXPECT_EQ(Lines[2], "-3");
    EXPECT_EQ(Lines.Text(), "1\r\n\r\n-3\r\n");
    Lines.Clear();
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_EQ(Lines.Text(), "");
}

TEST(TStringList, ReadingOutsideTheListThrows)
{
    TStringList Lines{"a"};
    // With one line held, 1 is the first index past the end.
    EXPECT_THROW(Lines.Get(1), EStringListError);
    EXPECT_THROW(Lines.Get(-1), EStringListError);
}

// One table for every rule of lines: how text splits, how many lines it
// holds, and how it reads with CR LF breaks, which must all agree.
TEST(LineBreaks, EveryLineBreakEndsALineAndAFinalOneStartsNone)
{
    using V = std::vector<std::string>;
    struct Case {
        std::string_view Text;
        V Lines;
        std::string_view CrLf;
    };
    // CR LF is one break, but LF CR is two, with an empty line between them. So "\r\r\n\n" reads
    // as CR, CR LF, LF: three breaks and three empty lines.
    const Case Cases[] = {
        {"", V{}, ""},
        {"a", V{"a"}, "a"},
        {"a\r\n", V{"a"}, "a\r\n"},
        {"a\r\nb", V{"a", "b"}, "a\r\nb"},
        {"a\nb\rc\r\n", V{"a", "b", "c"}, "a\r\nb\r\nc\r\n"},
        {"\r\n\r\n", V{"", ""}, "\r\n\r\n"},
        {"a\n\rb", V{"a", "", "b"}, "a\r\n\r\nb"},
        {"\r", V{""}, "\r\n"},
        {"\r\r\n\n", V{"", "", ""}, "\r\n\r\n\r\n"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(C.Text)));
        EXPECT_EQ(TStrings::SplitLines(C.Text), C.Lines);
        EXPECT_EQ(CountLines(C.Text), static_cast<int>(C.Lines.size()));
        EXPECT_EQ(WithCrLf(C.Text), C.CrLf);
        // Empty text counts as ended, since there is no open line to close.
        EXPECT_EQ(EndsLine(C.Text), C.Text.empty() || C.Text.back() == '\n' || C.Text.back() == '\r');
        // Each line found again from where it starts, in narrow and wide text alike.
        const std::vector<std::size_t> Starts = LineStarts(C.Text);
        // The loop below uses one index for both lists.
        ASSERT_EQ(Starts.size(), C.Lines.size());
        // Widening char by char is enough because the table's texts are all ASCII.
        const std::wstring Wide(C.Text.begin(), C.Text.end());
        for (std::size_t I = 0; I < Starts.size(); ++I) {
            // End is where the line's break begins, or the text's end. In "a\r\nb" the lines run
            // from 0 to 1 and from 3 to 4; for an empty line both positions are the same, and
            // LineStart must give that position back.
            const std::size_t End = Starts[I] + C.Lines[I].size();
            EXPECT_EQ(C.Text.substr(Starts[I], LineEnd(C.Text, Starts[I]) - Starts[I]), C.Lines[I]);
            EXPECT_EQ(LineStart(C.Text, End), Starts[I]);
            EXPECT_EQ(LineEnd(Wide, Starts[I]), End);
            EXPECT_EQ(LineStart(Wide, End), Starts[I]);
        }
    }
}

TEST(LineBreaks, AppendedLinesEndTheLastLineFirst)
{
    struct Case {
        std::string Text;
        std::string_view Line;
        std::string_view After;
    };
    const Case Cases[] = {
        {"", "1", "1\r\n"},
        {"", "", "\r\n"},
        {"a\r\n", "1", "a\r\n1\r\n"},
        {"typed", "1", "typed\r\n1\r\n"},
        {"typed\n", "1", "typed\n1\r\n"},
    };
    // Taken by value because AppendLine changes the text in place.
    for (Case C : Cases) {
        AppendLine(C.Text, C.Line);
        EXPECT_EQ(C.Text, C.After);
    }
}

TEST(TStrings, SetTextRoundTripsThroughText)
{
    TStringList Lines;
    Lines.SetText("x\ny\r\n\r\nz");
    // The lines survive the round trip but the bytes do not: LF becomes CR LF, and the open last
    // line "z" gains a break.
    EXPECT_EQ(Lines.ToVector(), (std::vector<std::string>{"x", "y", "", "z"}));
    EXPECT_EQ(Lines.Text(), "x\r\ny\r\n\r\nz\r\n");
}

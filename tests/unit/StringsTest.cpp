#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/Strings.h"

TEST(TStringList, TextIsEveryLineFollowedByCrLf)
{
    TStringList Lines;
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_EQ(Lines.Text(), "");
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
    EXPECT_THROW(Lines.Get(1), EStringListError);
    EXPECT_THROW(Lines.Get(-1), EStringListError);
}

TEST(TStrings, SplitLinesAcceptsEveryLineBreak)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(TStrings::SplitLines(""), V{});
    EXPECT_EQ(TStrings::SplitLines("a"), V{"a"});
    EXPECT_EQ(TStrings::SplitLines("a\r\n"), V{"a"});
    EXPECT_EQ(TStrings::SplitLines("a\r\nb"), (V{"a", "b"}));
    EXPECT_EQ(TStrings::SplitLines("a\nb\rc\r\n"), (V{"a", "b", "c"}));
    EXPECT_EQ(TStrings::SplitLines("\r\n\r\n"), (V{"", ""}));
    EXPECT_EQ(TStrings::SplitLines("a\n\rb"), (V{"a", "", "b"}));
}

TEST(TStrings, SetTextRoundTripsThroughText)
{
    TStringList Lines;
    Lines.SetText("x\ny\r\n\r\nz");
    EXPECT_EQ(Lines.ToVector(), (std::vector<std::string>{"x", "y", "", "z"}));
    EXPECT_EQ(Lines.Text(), "x\r\ny\r\n\r\nz\r\n");
}

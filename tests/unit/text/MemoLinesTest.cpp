/*
 * Checks a list of text lines that is kept in step with a text box. A text is loaded with the
 * box's revision number, then lines are added or the text is replaced, and the model must tell
 * whether the box still shows it, and whether the difference can be appended or needs the whole
 * text again. The tests also cover line endings with and without a box, and the length in UTF-16
 * units.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/MemoLines.h"

using namespace Framework;

namespace {

std::vector<std::string> LinesOf(const TMemoLines& Lines)
{
    std::vector<std::string> Result;
    for (int I = 0; I < Lines.Count(); ++I)
        Result.emplace_back(Lines.Line(I));
    return Result;
}

} // namespace

// Lines added after the count or the lines were read are found where a
// model that never read them finds them.
TEST(MemoLines, AddedLinesAreFoundHoweverMuchWasReadBefore)
{
    using V = std::vector<std::string>;
    struct TRead {
        const char* Name;
        void (*Read)(const TMemoLines&);
    };
    const TRead Reads[] = {
        {"nothing", [](const TMemoLines&) {}},
        {"the count", [](const TMemoLines& L) { (void)L.Count(); }},
        {"a line", [](const TMemoLines& L) { (void)L.Line(0); }},
    };
    for (const TRead& Read : Reads) {
        SCOPED_TRACE(Read.Name);
        TMemoLines Lines;
        Lines.Load("typed\nby hand", 1);
        Read.Read(Lines);
        EXPECT_EQ(Lines.Add("x"), 2);
        EXPECT_EQ(Lines.Add("two\rlines"), 4);
        EXPECT_EQ(Lines.Add(""), 5);
        EXPECT_EQ(LinesOf(Lines), (V{"typed", "by hand", "x", "two", "lines", ""}));
        EXPECT_EQ(Lines.Text(), "typed\r\nby hand\r\nx\r\ntwo\r\nlines\r\n\r\n");
    }
}

TEST(MemoLines, TheBoxLacksWhatChangedSinceItLastShowedTheLines)
{
    TMemoLines Lines;
    Lines.Load("typed", 7);
    EXPECT_TRUE(Lines.ShownAt(7));
    EXPECT_FALSE(Lines.ShownAt(8)) << "a box at another revision shows something else";

    Lines.Add("x");
    Lines.Add("y");
    EXPECT_TRUE(Lines.Changed());
    EXPECT_FALSE(Lines.ShownAt(7));
    // The loaded text had no final break, so what is appended must begin with one to end that
    // line.
    EXPECT_EQ(Lines.Appended(), std::optional<std::string_view>("\r\nx\r\ny\r\n"));

    // The box now shows everything at revision 9, so nothing is left to append.
    Lines.Shown(9);
    EXPECT_FALSE(Lines.Changed());
    EXPECT_EQ(Lines.Appended(), std::optional<std::string_view>(""));

    Lines.SetText("new");
    Lines.Add("z");
    EXPECT_EQ(Lines.Appended(), std::nullopt) << "a replaced text is shown whole";
    EXPECT_EQ(Lines.Text(), "new\r\nz\r\n");

    Lines.Unknown();
    EXPECT_FALSE(Lines.Changed());
    EXPECT_FALSE(Lines.ShownAt(9)) << "what the box shows is to be read again";
}

// Without a box the lines are a list: its text ends every line. In a box
// the text is what the box shows.
TEST(MemoLines, WithoutABoxTheLastLineIsEnded)
{
    TMemoLines Lines;
    Lines.SetText("a\rb");
    EXPECT_EQ(Lines.Text(), "a\r\nb\r\n");
    EXPECT_TRUE(Lines.Changed());

    Lines.Load("typed", 1);
    Lines.SetText("a\rb");
    EXPECT_EQ(Lines.Text(), "a\r\nb");
    Lines.Shown(2);

    Lines.Load("left open", 3);
    (void)Lines.Count();
    Lines.Unshown();
    EXPECT_EQ(Lines.Text(), "left open\r\n");
    // The break that Unshown puts at the end closes the line and does not start an empty second
    // one.
    EXPECT_EQ(LinesOf(Lines), std::vector<std::string>{"left open"});
    EXPECT_EQ(Lines.Appended(), std::nullopt) << "the next box is shown every line";
}

TEST(MemoLines, Utf16LengthCountsWhatABoxCounts)
{
    struct TCase {
        std::string_view Text;
        std::size_t Units;
    };
    // A lone LF counts as CR LF, so a, LF, b is 1 + 2 + 1 = 4. A four-byte character is a
    // surrogate pair, two units, and a byte that is not valid UTF-8 counts as one.
    const TCase Cases[] = {
        {"", 0},
        {"ab", 2},
        {"a\nb", 4},
        {"\xc3\xa9", 1},
        {"\xe0\xb8\x81\xe0\xb8\x82", 2},
        {"\xf0\x9f\x98\x80", 2},
        {"\xff", 1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(C.Text)));
        TMemoLines Lines;
        Lines.Load(C.Text, 1);
        EXPECT_EQ(Lines.Utf16Length(), C.Units);
        EXPECT_TRUE(Lines.Holds(C.Text));
    }
}

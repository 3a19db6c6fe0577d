// The Windows backend's own box keeps its text, caret and undo as the
// system's EDIT does; plain C++, so it runs here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/EditedText.h"

using namespace Framework;

namespace {

// Makes one edit per character, as separate key presses would, so a test can tell whether they
// merge into one undo step. The first key replaces the selection and the rest follow at the caret:
// over "two", the keys of "six" give "s", "si", "six".
void Type(TEditedText& Edit, std::wstring_view Keys)
{
    for (wchar_t Key : Keys)
        Edit.ReplaceSelection(std::wstring_view(&Key, 1), true);
}

TEST(TEditedTextTest, TypingInARowUndoesTogetherAndUndoingAgainRedoes)
{
    TEditedText Edit;
    Edit.SetText(L"one two");
    EXPECT_FALSE(Edit.CanUndo());
    Edit.Select(4, 7);
    Type(Edit, L"six");
    EXPECT_EQ(Edit.Text(), L"one six");
    // One call takes back all three keys and the deletion of "two" that came with the first.
    ASSERT_TRUE(Edit.Undo());
    EXPECT_EQ(Edit.Text(), L"one two");
    // What came back is selected.
    EXPECT_EQ(Edit.SelStart(), 4u);
    EXPECT_EQ(Edit.SelEnd(), 7u);
    ASSERT_TRUE(Edit.Undo());
    EXPECT_EQ(Edit.Text(), L"one six");
    // A move breaks the run: only what was typed after it is undone.
    Edit.Select(0, 0);
    Type(Edit, L"x");
    Edit.Select(Edit.Text().size(), Edit.Text().size());
    Type(Edit, L"y");
    // The text is "xone sixy" here, and only the y goes.
    ASSERT_TRUE(Edit.Undo());
    EXPECT_EQ(Edit.Text(), L"xone six");
}

TEST(TEditedTextTest, APasteIsOneStepAndAnUndoCanHoldALongLine)
{
    TEditedText Edit;
    Edit.SetText(L"abc");
    Edit.Select(0, 3);
    Edit.ReplaceSelection(std::wstring(10, L'y'), true);
    // The answer covers the undo as well as the text, so it can stay true after the long line has
    // left the text.
    EXPECT_TRUE(Edit.MayHoldLineLongerThan(5));
    Edit.Select(0, 10);
    Edit.ReplaceSelection({}, true);
    EXPECT_EQ(Edit.Text(), L"");
    EXPECT_TRUE(Edit.MayHoldLineLongerThan(5)) << "the undo brings the long line back";
    Type(Edit, L"new");
    EXPECT_TRUE(Edit.MayHoldLineLongerThan(5)) << "typing over what was deleted undoes with it";
    // The text is "new" and the caret moves off the end of the run. The "!" therefore starts a new
    // undo, and the ten y's are dropped; the longest line left is "n!ew", with 4 characters.
    Edit.Select(1, 1);
    Type(Edit, L"!");
    EXPECT_FALSE(Edit.MayHoldLineLongerThan(5)) << "typing elsewhere replaced the undo";
    EXPECT_FALSE(Edit.Replace(1, 1, {}, true)) << "nothing to change";
}

TEST(TEditedTextTest, ACaretStepsOverCrLfAsOneAndWordsByTheirSpaces)
{
    TEditedText Edit;
    Edit.SetText(L"ab\r\ncd  ef");
    // The CR is at 2, the LF at 3, c at 4, the two spaces at 6 and 7, and e at 8. A word step to
    // the right passes the spaces too, so 4 leads to 8.
    EXPECT_EQ(Edit.Next(2), 4u);
    EXPECT_EQ(Edit.Previous(4), 2u);
    EXPECT_EQ(Edit.Next(10), 10u);
    EXPECT_EQ(Edit.Previous(0), 0u);
    EXPECT_EQ(Edit.WordRight(4), 8u);
    EXPECT_EQ(Edit.WordLeft(10), 8u);
    EXPECT_EQ(Edit.WordLeft(8), 4u);
    Edit.Select(99, 99);
    EXPECT_EQ(Edit.Caret(), Edit.Text().size()) << "a position past the end means the end";
}

// Surrogate pairs written out, since a wchar_t may be wider than UTF-16's units.
#define Smile L"\xD83D\xDE00"

// Positions count wchar_t elements. Next and Previous are both asked from From, not one from the
// other's result.
struct TStepCase {
    const char* Name;
    std::wstring Text;
    std::size_t From;
    std::size_t Next;
    std::size_t Previous;
};

TEST(TEditedTextTest, TheCaretStepsOverWholeCharacters)
{
    // A pair takes two elements even where wchar_t is 32 bits wide: in the first case a is 0, the
    // pair 1 and 2, and b 3. The lone surrogate's literal is split because b is a hex digit and
    // would join the escape.
    const TStepCase Cases[] = {
        {"a surrogate pair is one step", L"a" Smile L"b", 1, 3, 0},
        {"from after a pair, back over it whole", L"a" Smile L"b", 3, 4, 1},
        {"a letter and its combining marks are one step", L"xe\u0301\u0302y", 1, 4, 0},
        {"a mark at the start of the text is a step of its own", L"\u0301a", 0, 1, 0},
        {"CR LF is one step", L"a\r\nb", 1, 3, 0},
        {"a lone surrogate is a step of its own", L"a\xD83D" L"b", 1, 2, 0},
    };
    for (const TStepCase& Case : Cases) {
        TEditedText Edit;
        Edit.SetText(Case.Text);
        EXPECT_EQ(Edit.Next(Case.From), Case.Next) << Case.Name;
        EXPECT_EQ(Edit.Previous(Case.From), Case.Previous) << Case.Name;
    }
}

// Boundaries that put a caret stop everywhere, as some Uniscribes do inside pairs.
class TEveryUnit final : public TTextBoundaries {
public:
    void Find(std::wstring_view Piece, std::vector<TStop>& Out) const override
    {
        // Each unit gets both flags, even a low surrogate or an LF, so whatever the test sees
        // skipped was skipped by TEditedText itself.
        Out.assign(Piece.size(), TStop{true, true});
    }
};

TEST(TEditedTextTest, BoundariesThatSplitAPairOrACrLfAreOverruled)
{
    // Declared before Edit so that it outlives it.
    const TEveryUnit Every;
    TEditedText Edit;
    Edit.SetBoundaries(Every);
    Edit.SetText(L"a" Smile L"\r\nb");
    // The pair is at 1 and 2, the CR at 3, the LF at 4 and b at 5.
    EXPECT_EQ(Edit.Next(1), 3u);
    EXPECT_EQ(Edit.Previous(3), 1u);
    EXPECT_EQ(Edit.Next(3), 5u);
    EXPECT_EQ(Edit.WordRight(1), 3u) << "stops where the boundaries put a word, not inside the pair";
}

struct TWordCase {
    const char* Name;
    std::wstring Text;
    std::size_t From;
    std::size_t Right;
    std::size_t Left;
    // What a double click at From selects.
    std::size_t Start;
    std::size_t End;
};

TEST(TEditedTextTest, WordsAreFoundByTheirBoundaries)
{
    // In the first case 5 is inside "two": right goes past both spaces to 9, and left goes back to
    // the word's start at 4. A line break is a stop of its own, so from 1 in "one\r\ntwo" the
    // caret halts at 3 and needs a second step to reach 5.
    const TWordCase Cases[] = {
        {"Latin words by their spaces", L"one two  three", 5, 9, 4, 4, 9},
        {"each ideograph is a word", L"\u4E2D\u6587\u5B57", 1, 2, 0, 1, 2},
        {"an ideograph after a Latin word starts one", L"ab\u4E2D\u6587", 0, 2, 0, 0, 2},
        {"a word of pairs is not split", L"x \xD840\xDC00\xD840\xDC01", 2, 4, 0, 2, 4},
        {"the caret stops at the line break ending a word", L"one\r\ntwo", 1, 3, 0, 0, 3},
        {"and from there goes past it", L"one\r\ntwo", 3, 5, 0, 0, 3},
        {"from a line's start back to the end of the line before", L"one  \r\ntwo", 7, 10, 5, 7, 10},
        {"and from there to the word before", L"one  \r\ntwo", 5, 7, 0, 0, 7},
    };
    for (const TWordCase& Case : Cases) {
        TEditedText Edit;
        Edit.SetText(Case.Text);
        EXPECT_EQ(Edit.WordRight(Case.From), Case.Right) << Case.Name;
        EXPECT_EQ(Edit.WordLeft(Case.From), Case.Left) << Case.Name;
        EXPECT_EQ(Edit.WordStartAt(Case.From), Case.Start) << Case.Name;
    }
}

TEST(TEditedTextTest, WordsInALongLineOfIdeographsAreFoundNearTheCaret)
{
    TEditedText Edit;
    // With no space anywhere, a search for one would run to the ends of the line; the ideographs'
    // own boundaries have to give the answer, one position to either side.
    Edit.SetText(std::wstring(4202, L'\u4E2D'));
    EXPECT_EQ(Edit.WordStartAt(2000), 2000u);
    EXPECT_EQ(Edit.WordRight(2000), 2001u);
    EXPECT_EQ(Edit.WordLeft(2000), 1999u);
}

// One edit of an undo script: select From..To, then put With there.
struct TEditStep {
    // Positions refer to the text as the earlier steps left it. Deleting 1..2 twice from "abcd"
    // removes b and then c, which has moved into its place.
    std::size_t From;
    std::size_t To;
    std::wstring With;
    bool Undoable = true;
};

struct TUndoCase {
    const char* Name;
    std::wstring Text;
    std::vector<TEditStep> Steps;
    // The text after one undo, or after none where nothing can be undone.
    std::wstring Undone;
    // When false, Undo must return false and leave the text alone, so Undone is then simply the
    // edited text.
    bool CanUndo = true;
};

TEST(TEditedTextTest, UndoBringsBackWhatTheLastRunOfEditsChanged)
{
    // Edits join one run while each continues where the last one ended. In "typing elsewhere",
    // deleting a gives "bcd" and the x gives "bcxd"; the x is not at the deletion's place, so one
    // undo returns to "bcd", not "abcd".
    const TUndoCase Cases[] = {
        {"delete all, then type", L"long text", {{0, 9, L""}, {0, 0, L"a"}, {1, 1, L"b"}}, L"long text"},
        {"type over a selection", L"one two", {{4, 7, L"s"}, {5, 5, L"ix"}}, L"one two"},
        {"Backspace in a row", L"abcd", {{3, 4, L""}, {2, 3, L""}, {1, 2, L""}}, L"abcd"},
        {"Delete in a row", L"abcd", {{1, 2, L""}, {1, 2, L""}}, L"abcd"},
        {"typing elsewhere starts again", L"abcd", {{0, 1, L""}, {2, 2, L"x"}}, L"bcd"},
        {"a delete after typing starts again", L"ab", {{2, 2, L"cd"}, {3, 4, L""}}, L"abcd"},
        {"a change that cannot be undone forgets the undo", L"abcd", {{0, 0, L"x"}, {0, 2, L"", false}}, L"bcd", false},
        {"so does one at the same place", L"abcd", {{4, 4, L"x"}, {0, 0, L"y", false}}, L"yabcdx", false},
    };
    for (const TUndoCase& Case : Cases) {
        TEditedText Edit;
        Edit.SetText(Case.Text);
        for (const TEditStep& Step : Case.Steps)
            Edit.Replace(Step.From, Step.To, Step.With, Step.Undoable);
        // Kept before the first Undo, since the second one has to lead back to exactly this text.
        const std::wstring Edited = Edit.Text();
        EXPECT_EQ(Edit.CanUndo(), Case.CanUndo) << Case.Name;
        EXPECT_EQ(Edit.Undo(), Case.CanUndo) << Case.Name;
        EXPECT_EQ(Edit.Text(), Case.Undone) << Case.Name;
        if (Case.CanUndo) {
            ASSERT_TRUE(Edit.Undo()) << Case.Name;
            EXPECT_EQ(Edit.Text(), Edited) << Case.Name << ": undoing again redoes";
        }
    }
}

TEST(TEditedTextTest, SettingTheTextForgetsTheUndo)
{
    TEditedText Edit;
    Edit.SetText(L"abc");
    Edit.Replace(3, 3, L"def", true);
    // The pending undo would remove 3..6 of "abcdef", a range that "x" does not have.
    Edit.SetText(L"x");
    EXPECT_FALSE(Edit.CanUndo());
    EXPECT_FALSE(Edit.Undo());
    EXPECT_EQ(Edit.Text(), L"x");
}

TEST(TEditedTextTest, AnEditAfterAnUndoStartsARunOfItsOwn)
{
    TEditedText Edit;
    Edit.SetText(L"abc");
    Edit.Replace(0, 3, L"long", true);
    ASSERT_TRUE(Edit.Undo());
    // This edit takes the place of the redo that would have brought "long" back. The text becomes
    // "abcd", and the next Undo removes just the d.
    Edit.Replace(3, 3, L"d", true);
    ASSERT_TRUE(Edit.Undo());
    EXPECT_EQ(Edit.Text(), L"abc") << "only the typing after the undo is undone";
}

} // namespace

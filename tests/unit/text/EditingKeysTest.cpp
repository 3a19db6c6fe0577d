// The long-line box's keys on the text model, with a view of one pixel a
// unit: what a key does to the text, the caret and the selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/EditedText.h"
#include "text/EditingKeys.h"
#include "text/WrappedRows.h"

using namespace Framework;

namespace {

// Gives the keys a layout without a window: each wchar_t is one wide, so an X is an offset from
// the row's start. Commands and refusals are only recorded, for the tests to compare.
class TFixedWidthView final : public TEditView {
public:
    // The rows come from the text as it stands now, so each test sets its text before it builds
    // the view.
    TFixedWidthView(TEditedText& Edit, int Width) : FEdit(Edit), FWidth(Width) { Changed(); }

    const TWrappedRows& Rows() const override { return FRows; }
    std::size_t VisibleRows() const override { return 2; }
    int CaretX() override
    {
        // A wrap is one offset shared by two rows, and the flag picks the row. In rows of 4, caret
        // 8 at a row's end is on row 1, so X is 8 - 4 = 4.
        return static_cast<int>(FEdit.Caret() - FRows.Start(FRows.RowOfCaret(FEdit.Caret(), FEdit.CaretAtRowEnd())));
    }
    std::size_t PositionIn(std::size_t Row, int X, bool& AtRowEnd) override
    {
        const std::size_t Position = std::min(FRows.Start(Row) + static_cast<std::size_t>(X), FRows.End(Row));
        // With a first row of 4, X 9 is cut to offset 4, which is also where row 1 starts; the
        // flag keeps it on row 0. A row ended by a line break shares its end with no other row, so
        // the flag stays false.
        AtRowEnd = FRows.Wraps(Row) && Position == FRows.End(Row);
        return Position;
    }
    void Selected() override {}
    void Changed() override
    {
        FRows.Wrap(FEdit.Text(), FWidth, [](wchar_t) { return 1; });
    }
    void Run(TEditCommand Command) override { Commands.push_back(Command); }
    void Full() override { ++Refusals; }

    std::vector<TEditCommand> Commands;
    int Refusals = 0;

private:
    TEditedText& FEdit;
    int FWidth;
    TWrappedRows FRows;
};

// What the keys are pressed on, and what they leave.
struct TKeyCase {
    const char* Name;
    std::wstring Text;
    // Offsets count wchar_t units, so a surrogate pair takes two.
    std::size_t Caret;
    std::vector<TEditKey> Keys;
    std::wstring Typed;
    std::wstring Left;
    std::size_t LeftCaret;
};

TEST(TEditingKeysTest, KeysEditAndMoveByWholeCharacters)
{
    // The first caret goes from 3 to 1, as one Backspace takes both halves of the pair. Either
    // Enter puts in CR LF, so caret 1 moves to 1 + 2 = 3.
    const TKeyCase Cases[] = {
        {"Backspace takes a whole pair", L"a\xD83D\xDE00", 3, {}, L"\b", L"a", 1},
        {"Backspace takes a letter with its marks", L"xe\u0301", 3, {}, L"\b", L"x", 1},
        {"Delete takes a whole pair", L"\xD83D\xDE00z", 0, {TEditKey::Delete}, L"", L"z", 0},
        {"Right steps over a pair", L"\xD83D\xDE00z", 0, {TEditKey::Right}, L"", L"\xD83D\xDE00z", 2},
        {"Ctrl+Enter breaks the line", L"ab", 1, {}, L"\n", L"a\r\nb", 3},
        {"Enter too", L"ab", 1, {}, L"\r", L"a\r\nb", 3},
    };
    for (const TKeyCase& Case : Cases) {
        TEditedText Edit;
        Edit.SetText(Case.Text);
        Edit.Select(Case.Caret, Case.Caret);
        TFixedWidthView View(Edit, 80);
        TEditingKeys Keys(Edit, View);
        for (TEditKey Key : Case.Keys)
            Keys.KeyDown(Key, false, false);
        for (wchar_t C : Case.Typed)
            Keys.Char(C);
        EXPECT_EQ(Edit.Text(), Case.Left) << Case.Name;
        EXPECT_EQ(Edit.Caret(), Case.LeftCaret) << Case.Name;
    }
}

struct TLimitCase {
    const char* Name;
    std::size_t Limit;
    std::wstring Text;
    std::size_t Anchor;
    std::size_t Caret;
    std::wstring Typed;
    std::wstring Left;
    int Refusals;
};

TEST(TEditingKeysTest, TypingStopsAtTheLimitAndSaysSo)
{
    // Over the selected b, x keeps the length at 3; y would make it 4 and is refused, which leaves
    // axc and one refusal. CR LF counts as two units: with room for one, the CR goes in and the LF
    // is refused.
    const TLimitCase Cases[] = {
        {"typing up to the limit", 5, L"abc", 3, 3, L"de", L"abcde", 0},
        {"a character past the limit is refused", 3, L"abc", 3, 3, L"d", L"abc", 1},
        {"over a selection, room for one", 3, L"abc", 1, 2, L"xy", L"axc", 1},
        {"Enter with room for half of CR LF", 4, L"abc", 3, 3, L"\r", L"abc\r", 1},
        {"Backspace at the limit", 3, L"abc", 3, 3, L"\b", L"ab", 0},
        {"a text longer than the limit takes no more", 2, L"abc", 3, 3, L"d", L"abc", 1},
        {"a text longer than the limit may be typed over", 2, L"abc", 0, 3, L"d", L"d", 0},
    };
    for (const TLimitCase& Case : Cases) {
        TEditedText Edit;
        Edit.SetText(Case.Text);
        // Set after the text, which it does not cut: the last two cases start with 3 units under a
        // limit of 2.
        Edit.SetLimit(Case.Limit);
        Edit.Select(Case.Anchor, Case.Caret);
        TFixedWidthView View(Edit, 80);
        TEditingKeys Keys(Edit, View);
        for (wchar_t C : Case.Typed)
            Keys.Char(C);
        EXPECT_EQ(Edit.Text(), Case.Left) << Case.Name;
        EXPECT_EQ(View.Refusals, Case.Refusals) << Case.Name;
    }
}

TEST(TEditingKeysTest, CtrlRightStopsAtALineBreakAndThenPassesIt)
{
    TEditedText Edit;
    Edit.SetText(L"one\r\ntwo\r\n\r\nx");
    TFixedWidthView View(Edit, 80);
    TEditingKeys Keys(Edit, View);
    std::vector<std::size_t> Stops;
    for (int I = 0; I < 6; ++I) {
        Keys.KeyDown(TEditKey::Right, false, true);
        Stops.push_back(Edit.Caret());
    }
    // The breaks stand at 3, 8 and 10. The empty line at 10 is a single stop, since its start is
    // also its end.
    EXPECT_EQ(Stops, (std::vector<std::size_t>{3, 5, 8, 10, 12, 13}));
}

TEST(TEditingKeysTest, UpAndDownKeepTheirColumnOnlyWhileTheyMoveTheCaret)
{
    TEditedText Edit;
    Edit.SetText(L"abcdefgh\r\nab\r\nabcdefgh");
    Edit.Select(6, 6);
    TFixedWidthView View(Edit, 80);
    TEditingKeys Keys(Edit, View);
    // The rows start at 0, 10 and 14. Column 6 does not fit in the middle row, so the caret stops
    // at its end, 12; the kept 6 then gives 14 + 6 = 20.
    Keys.KeyDown(TEditKey::Down, false, false);
    EXPECT_EQ(Edit.Caret(), 12u) << "the short row's end";
    Keys.KeyDown(TEditKey::Down, false, false);
    EXPECT_EQ(Edit.Caret(), 20u) << "back in the column it kept";
    // The caret moved by a message (EM_SETSEL), not by a key: a new column.
    Edit.Select(11, 11);
    Keys.KeyDown(TEditKey::Down, false, false);
    EXPECT_EQ(Edit.Caret(), 15u);
    // The text is the same, so the view's rows still fit it. The 10 expected below is column 0 of
    // the middle row: neither the old caret nor its column is kept.
    Edit.SetText(Edit.Text());
    Keys.KeyDown(TEditKey::Down, false, false);
    EXPECT_EQ(Edit.Caret(), 10u) << "a new text, a new column";
}

TEST(TEditingKeysTest, CommandKeysGoToTheBox)
{
    TEditedText Edit;
    Edit.SetText(L"abc");
    TFixedWidthView View(Edit, 80);
    TEditingKeys Keys(Edit, View);
    // Ctrl with a letter arrives as the letter's place in the alphabet: A is 1, C is 3, V is 0x16.
    for (wchar_t C : std::wstring(L"\x01\x03\x16\x18\x1A"))
        Keys.Char(C);
    // The flags are Shift, then Ctrl: Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert
    // pastes.
    Keys.KeyDown(TEditKey::Delete, true, false);
    Keys.KeyDown(TEditKey::Insert, false, true);
    Keys.KeyDown(TEditKey::Insert, true, false);
    using enum TEditCommand;
    EXPECT_EQ(View.Commands, (std::vector<TEditCommand>{SelectAll, Copy, Paste, Cut, Undo, Cut, Copy, Paste}));
    EXPECT_EQ(Edit.Text(), L"abc");
}

TEST(TEditingKeysTest, EndStaysOnAWrappedRow)
{
    TEditedText Edit;
    // Rows of 4: "abcd" "efgh" "ij" inside a word; "ab " "cd" at a space.
    Edit.SetText(L"abcdefghij\r\nab cd");
    TFixedWidthView View(Edit, 4);
    TEditingKeys Keys(Edit, View);
    Edit.Select(5, 5);
    Keys.KeyDown(TEditKey::End, true, false);
    EXPECT_EQ(Edit.SelStart(), 5u);
    EXPECT_EQ(Edit.SelEnd(), 8u) << "Shift+End takes the row's last character";
    EXPECT_EQ(View.Rows().RowOfCaret(Edit.Caret(), Edit.CaretAtRowEnd()), 1u) << "and the caret shows on the row";
    Keys.KeyDown(TEditKey::Home, false, false);
    EXPECT_EQ(Edit.Caret(), 4u) << "Home from there goes to the start of the same row";
    Edit.Select(12, 12);
    // This row runs from 12 to 15 with its space at 14, and End stops before that space.
    Keys.KeyDown(TEditKey::End, false, false);
    EXPECT_EQ(Edit.Caret(), 14u) << "a row wrapped at a space ends before it";
    Edit.Select(2, 2);
    Keys.KeyDown(TEditKey::Down, false, false);
    Keys.KeyDown(TEditKey::Down, false, false);
    Keys.KeyDown(TEditKey::Up, false, false);
    EXPECT_EQ(Edit.Caret(), 6u);
    Edit.Select(3, 3);
    Keys.KeyDown(TEditKey::End, false, false);
    // End left the caret at 4, flagged as row 0's end, so its X is 4. On row 1 that gives min(4 +
    // 4, 8) = 8, flagged again.
    Keys.KeyDown(TEditKey::Down, false, false);
    EXPECT_EQ(Edit.Caret(), 8u) << "Down from a row's end goes to the next row's end";
    EXPECT_EQ(View.Rows().RowOfCaret(Edit.Caret(), Edit.CaretAtRowEnd()), 1u);
}

} // namespace

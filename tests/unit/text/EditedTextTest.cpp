// The Windows backend's own box keeps its text, caret and undo as the
// system's EDIT does; plain C++, so it runs here.

#include <gtest/gtest.h>

#include <string>

#include "text/EditedText.h"

using namespace Framework;

namespace {

void Type(TEditedText& Edit, std::wstring_view Keys)
{
    for (wchar_t Key : Keys)
        Edit.ReplaceSelection(std::wstring_view(&Key, 1), true, true);
}

TEST(TEditedTextTest, TypingInARowUndoesTogetherAndUndoingAgainRedoes)
{
    TEditedText Edit;
    Edit.SetText(L"one two");
    EXPECT_FALSE(Edit.CanUndo());
    Edit.Select(4, 7);
    Type(Edit, L"six");
    EXPECT_EQ(Edit.Text(), L"one six");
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
    ASSERT_TRUE(Edit.Undo());
    EXPECT_EQ(Edit.Text(), L"xone six");
}

TEST(TEditedTextTest, APasteIsOneStepAndAnUndoCanHoldALongLine)
{
    TEditedText Edit;
    Edit.SetText(L"abc");
    Edit.Select(0, 3);
    Edit.ReplaceSelection(std::wstring(10, L'y'), true, false);
    EXPECT_TRUE(Edit.MayHoldLineLongerThan(5));
    Edit.Select(0, 10);
    Edit.ReplaceSelection({}, true, false);
    EXPECT_EQ(Edit.Text(), L"");
    EXPECT_TRUE(Edit.MayHoldLineLongerThan(5)) << "the undo brings the long line back";
    Type(Edit, L"new");
    EXPECT_FALSE(Edit.MayHoldLineLongerThan(5)) << "typing replaced the undo";
    EXPECT_FALSE(Edit.Replace(1, 1, {}, true, false)) << "nothing to change";
}

TEST(TEditedTextTest, ACaretStepsOverCrLfAsOneAndWordsByTheirSpaces)
{
    TEditedText Edit;
    Edit.SetText(L"ab\r\ncd  ef");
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

} // namespace

// Long lines in the Windows program's boxes, as a user meets them: pasted
// in every way a user pastes, or sent by another program, a line of any
// length is wrapped and shown whole, its end can be brought into view, keys
// land at once, and the box wraps typed text again once the long line has
// gone, however it went. The checks read the box through the form probe
// (its text length, the rows it shows, where it draws its last character)
// and the screen.

#include <gtest/gtest.h>

#include <algorithm>

#include "Form1Layout.h"
#include "Poll.h"
#include "Session.h"
#include "WindowsPrograms.h"

using namespace Form1Layout;

namespace {

enum class TWay { CtrlV, ShiftInsert, ContextMenu };
enum class TShape { Letters, Digits, Csv };

struct TLongLineCase {
    TProgramUnderTest Program;
    TWay Way;
    TShape Shape;
    std::size_t Size;
};

const char* NameOf(TWay Way)
{
    switch (Way) {
    case TWay::CtrlV:
        return "CtrlV";
    case TWay::ShiftInsert:
        return "ShiftInsert";
    case TWay::ContextMenu:
        return "ContextMenu";
    }
    return "";
}

const char* NameOf(TShape Shape)
{
    switch (Shape) {
    case TShape::Letters:
        return "Letters";
    case TShape::Digits:
        return "Digits";
    case TShape::Csv:
        return "Csv";
    }
    return "";
}

std::string CaseName(const TLongLineCase& Case)
{
    return Case.Program.Name + "_" + NameOf(Case.Way) + "_" + NameOf(Case.Shape) + "_" + std::to_string(Case.Size);
}

void PrintTo(const TLongLineCase& Case, std::ostream* Out)
{
    *Out << CaseName(Case);
}

// One line without spaces: the shapes that once showed every character at
// the left edge of a box that did not wrap.
std::string LineOf(TShape Shape, std::size_t Size)
{
    const std::string Unit = Shape == TShape::Letters ? "abcdefghijklmnopqrstuvwxyz"
        : Shape == TShape::Digits                     ? "0123456789"
                                                      : "12,ab;3.4,";
    std::string Line;
    while (Line.size() < Size)
        Line += Unit;
    Line.resize(Size);
    return Line;
}

// Wider than the box: a box that wraps shows it in more than one row.
const std::string Sentence = "the quick brown fox jumps over the lazy dog";

class TLongLineFixture : public testing::Test {
protected:
    void StartProgram(const TProgramUnderTest& Program)
    {
        Session.Start(Program);
        Form1 = Session.WaitForWindow("Form1");
        Origin = Session.ClientOrigin(Form1);
        Session.User.Focus(Form1);
    }

    void ClickAt(int X, int Y) { Session.User.Click(Form1, Origin.first + X, Origin.second + Y); }

    // The left box as the probe sees it (the leftmost control that is no button).
    TProbedForm::TControl Memo1Probe()
    {
        auto Controls = Session.WineSession().ProbeForm1().Controls;
        auto Boxes = std::partition(Controls.begin(), Controls.end(), [](const auto& C) { return C.Class == "Button"; });
        auto Left = std::min_element(Boxes, Controls.end(),
                                     [](const auto& A, const auto& B) { return A.Bounds.Left < B.Bounds.Left; });
        return Left == Controls.end() ? TProbedForm::TControl{} : *Left;
    }

    bool WaitForLength(long Length)
    {
        return PollUntil([&] { return Memo1Probe().TextLength == Length; });
    }

    void Paste(TWay Way)
    {
        switch (Way) {
        case TWay::CtrlV:
            Session.User.Keys({"ctrl+v"});
            break;
        case TWay::ShiftInsert:
            Session.User.Keys({"shift+Insert"});
            break;
        case TWay::ContextMenu: {
            const std::size_t Mapped = Session.Maps.Poll().size();
            Session.User.RightClick(Form1, Origin.first + Memo1X, Origin.second + Memo1Y);
            ASSERT_TRUE(PollUntil([&] { return Session.Maps.Poll().size() > Mapped; })) << "no context menu";
            Session.User.Keys({"p"});
            break;
        }
        }
    }

    // Types the sentence where the caret is, and whether the box then shows
    // at least MinimumRows rows: one more than it would without wrapping.
    void ExpectWrapsTyping(long Length, long MinimumRows, const char* After)
    {
        Session.User.Type(Sentence);
        ASSERT_TRUE(WaitForLength(Length + static_cast<long>(Sentence.size())))
            << "the sentence typed after " << After << " did not land";
        EXPECT_GE(Memo1Probe().Rows, MinimumRows) << "the box does not wrap after " << After;
    }

    TSession Session;
    TWindowId Form1 = 0;
    std::pair<int, int> Origin;
};

class TLongLineMemoTest : public TLongLineFixture, public testing::WithParamInterface<TLongLineCase> {
protected:
    void SetUp() override
    {
        StartProgram(GetParam().Program);
    }
};

TEST_P(TLongLineMemoTest, ShownWholeAnsweringAndWrappingAgainOnceGone)
{
    const TLongLineCase& Case = GetParam();
    const auto Size = static_cast<long>(Case.Size);
    const std::string Line = LineOf(Case.Shape, Case.Size);

    Session.User.SetClipboard(Line);
    ClickAt(Memo1X, Memo1Y);
    Session.User.Keys({"ctrl+a"});
    Paste(Case.Way);
    ASSERT_TRUE(WaitForLength(Size)) << "Memo1 never held the pasted line";

    // Wrapped: no row holds more than 60 of these characters in 185 pixels.
    TProbedForm::TControl Memo = Memo1Probe();
    EXPECT_GE(Memo.Rows, Size / 60) << "the pasted line is not wrapped";

    // End shows the last characters: the box draws the last one in its
    // bottom row, the line being longer than the box is high, and there is
    // ink there on the screen.
    Session.User.Keys({"End"});
    TProbedForm Form = Session.WineSession().ProbeForm1();
    Memo = Memo1Probe();
    const TRect& Box = Memo.Bounds;
    EXPECT_TRUE(Memo.LastX >= Box.Left && Memo.LastX < Box.Left + Box.Width - 20 && Memo.LastY >= Box.Top + Box.Height - 40
                && Memo.LastY < Box.Top + Box.Height - 10)
        << "the last character is drawn at " << Memo.LastX << "," << Memo.LastY << ", not in the box's bottom row";
    const TRect Cell{static_cast<int>(Memo.LastX - Form.Client.Left) + Origin.first,
                     static_cast<int>(Memo.LastY - Form.Client.Top) + Origin.second, 7, 13};
    EXPECT_TRUE(PollUntil([&] { return Session.X.InkBounds(Form1, Cell).has_value(); }))
        << "no ink where the last character is drawn";

    // Undo takes the paste back, and the box wraps a typed sentence.
    Session.User.Keys({"ctrl+z"});
    const long Initial = static_cast<long>(std::string("Memo1\r\n").size());
    ASSERT_TRUE(WaitForLength(Initial)) << "Ctrl+Z did not take the paste back";
    // Undo selects what it brings back; the sentence goes after it.
    Session.User.Keys({"ctrl+End"});
    ExpectWrapsTyping(Initial, 3, "Ctrl+Z");

    // Pasted again, a key lands at once; emptied with Ctrl+A and Delete, the
    // box wraps a typed sentence again.
    Session.User.Keys({"ctrl+a"});
    Paste(Case.Way);
    ASSERT_TRUE(WaitForLength(Size)) << "the second paste did not land";
    Session.User.Keys({"q"});
    ASSERT_TRUE(WaitForLength(Size + 1)) << "a key typed after the paste did not land";
    Session.User.Keys({"ctrl+a", "Delete"});
    ASSERT_TRUE(WaitForLength(0)) << "Ctrl+A and Delete left text behind";
    ExpectWrapsTyping(0, 2, "Ctrl+A and Delete");

    // The button lists both tables, in the system's own boxes again.
    ClickAt(Button1X, Button1Y);
    ClickAt(Memo1X, Memo1Y);
    std::string Memo1Text;
    EXPECT_TRUE(PollUntil([&] { return (Memo1Text = Session.User.CopyFocusedBox()) == Memo1Listing; }))
        << "Memo1 reads " << Memo1Text;
    ClickAt(Memo2X, Memo2Y);
    EXPECT_EQ(Session.User.CopyFocusedBox(), Memo2Listing);
    EXPECT_EQ(Memo1Probe().Class, "Edit");
}

// Each way of pasting with each size, the shapes spread over them; the
// 32-bit program, which is slow under qemu, takes the largest paste by the
// context menu only.
INSTANTIATE_TEST_SUITE_P(
    Pastes, TLongLineMemoTest,
    testing::Values(TLongLineCase{Win64Program(), TWay::CtrlV, TShape::Letters, 3'000},
                    TLongLineCase{Win64Program(), TWay::ShiftInsert, TShape::Digits, 3'000},
                    TLongLineCase{Win64Program(), TWay::ContextMenu, TShape::Csv, 3'000},
                    TLongLineCase{Win64Program(), TWay::CtrlV, TShape::Digits, 10'000},
                    TLongLineCase{Win64Program(), TWay::ShiftInsert, TShape::Csv, 10'000},
                    TLongLineCase{Win64Program(), TWay::ContextMenu, TShape::Letters, 10'000},
                    TLongLineCase{Win64Program(), TWay::CtrlV, TShape::Csv, 100'000},
                    TLongLineCase{Win64Program(), TWay::ShiftInsert, TShape::Letters, 100'000},
                    TLongLineCase{Win64Program(), TWay::ContextMenu, TShape::Digits, 100'000},
                    TLongLineCase{Win32Program(), TWay::ContextMenu, TShape::Csv, 100'000}),
    [](const auto& Info) { return CaseName(Info.param); });

// Another program's messages take the same way in: a long line sent to the
// box is wrapped, and taken away again the box is the system's own.
class TWindowsLongLineMessageTest : public TLongLineFixture {
protected:
    void SetUp() override
    {
        StartProgram(Win64Program());
    }
};

TEST_F(TWindowsLongLineMessageTest, SentLinesAreWrappedAndAShortTextBringsTheSystemsBoxBack)
{
    // Each in place of the whole text, as a user would select it first.
    struct TSent {
        std::vector<std::string> Arguments;
        bool SelectAllFirst;
        long Length;
    };
    const long Megabyte = 1'000'000;
    Session.User.SetClipboard(std::string(Megabyte, 'z'));
    const TSent Sent[] = {{{"send", "settext", std::to_string(Megabyte)}, false, Megabyte},
                          {{"send", "settext", "5"}, false, 5},
                          {{"send", "replacesel", std::to_string(Megabyte)}, true, Megabyte},
                          {{"send", "settext", "5"}, false, 5},
                          {{"send", "paste"}, true, Megabyte}};
    for (const TSent& Each : Sent) {
        SCOPED_TRACE(Each.Arguments[1]);
        if (Each.SelectAllFirst) {
            ClickAt(Memo1X, Memo1Y);
            Session.User.Keys({"ctrl+a"});
        }
        EXPECT_EQ(Session.WineSession().RunFormProbe(Each.Arguments).substr(0, 4), "sent");
        ASSERT_TRUE(WaitForLength(Each.Length));
        const TProbedForm::TControl Memo = Memo1Probe();
        EXPECT_GE(Memo.Rows, Each.Length / 60) << "not wrapped";
        if (Each.Length < 100) {
            EXPECT_EQ(Memo.Class, "Edit");
        }
    }
}

} // namespace

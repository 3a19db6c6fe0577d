// The program as a user meets it: one window, a button and two boxes, driven
// with the pointer and the keyboard. A box is read the way a user would take
// its text away: select all, copy, and look at the clipboard. Each line the
// program puts in a box ends with a line break, so the text ends with one
// too and the caret can go to an empty last line: "Memo1" reads "Memo1\n".

#include <gtest/gtest.h>

#include <iostream>

#include "Form1Layout.h"
#include "Session.h"

using namespace Form1Layout;

namespace {

class TMainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Session.Start(ROWMIRROR_EXE);
        Form1 = Session.WaitForWindow("Form1");
        // No window manager hands out the focus, so the user's keys need this.
        Session.User.Focus(Form1);
    }

    void ClickButton1() { Session.User.Click(Form1, Button1X, Button1Y); }
    std::string ReadMemo1() { return ReadBoxAt(Memo1X, Memo1Y); }
    std::string ReadMemo2() { return ReadBoxAt(Memo2X, Memo2Y); }
    std::string ReadBoxAt(int X, int Y)
    {
        Session.User.Click(Form1, X, Y);
        return Session.User.CopyFocusedBox();
    }

    TSession Session;
    TWindowId Form1 = 0;
};

TEST_F(TMainWindowTest, OpensAsTheOnlyWindowAtItsPlaceWithTheInitialLines)
{
    EXPECT_EQ(Session.X.RectOf(Form1), Outer);
    EXPECT_EQ(ReadMemo1(), "Memo1\n");
    EXPECT_EQ(ReadMemo2(), "Memo2\n");

    const auto& Mapped = Session.Maps.Poll();
    ASSERT_EQ(Mapped.size(), 1u);
    EXPECT_EQ(Mapped[0].Id, Form1);
}

TEST_F(TMainWindowTest, EveryClickListsTheTableAndItsMirror)
{
    ClickButton1();
    EXPECT_EQ(ReadMemo1(), Memo1Listing);
    EXPECT_EQ(ReadMemo2(), Memo2Listing);

    // For the README: both listings, no selection left over from reading.
    Session.User.Click(Form1, Memo1X, Memo1Y);
    Session.User.Click(Form1, Memo2X, Memo2Y);
    ClickButton1();
    auto Inside = [](const TRect& Box) { return TRect{Box.Left + 3, Box.Top + 3, Box.Width - 6, Box.Height - 6}; };
    auto Selected = [&](const TRect& Box) { return Session.X.ColouredPixels(Form1, Inside(Box)) > 0; };
    EXPECT_TRUE(PollUntil([&] { return !Selected(Memo1) && !Selected(Memo2); }))
        << "a click into a box should clear its selection";
    Session.User.Screenshot(Form1, ROWMIRROR_SCREENSHOT);
    std::cout << "Screenshot after a click: " << ROWMIRROR_SCREENSHOT << "\n";

    // The same again, not appended to the earlier listing.
    for (int Click = 2; Click <= 4; ++Click) {
        SCOPED_TRACE("click " + std::to_string(Click));
        ClickButton1();
        EXPECT_EQ(ReadMemo1(), Memo1Listing);
        EXPECT_EQ(ReadMemo2(), Memo2Listing);
    }
}

TEST_F(TMainWindowTest, ClickReplacesWhatWasTyped)
{
    Session.User.Click(Form1, Memo1X, Memo1Y);
    Session.User.Type("typed by hand");
    Session.User.Keys({"Return"});
    Session.User.Type("second line");
    EXPECT_EQ(Session.User.CopyFocusedBox(), "Memo1\ntyped by hand\nsecond line");

    Session.User.Click(Form1, Memo2X, Memo2Y);
    Session.User.Type("more");
    EXPECT_EQ(Session.User.CopyFocusedBox(), "Memo2\nmore");

    ClickButton1();
    EXPECT_EQ(ReadMemo1(), Memo1Listing);
    EXPECT_EQ(ReadMemo2(), Memo2Listing);
}

TEST_F(TMainWindowTest, TabGoesFromButton1ToMemo1ToMemo2AndBack)
{
    // Only keys from here on: nothing may move the focus but Tab.
    Session.User.Keys({"space"});

    // A box takes the focus with the caret where the listing put it, at the start.
    Session.User.Keys({"Tab"});
    Session.User.Type("<one>");
    EXPECT_EQ(Session.User.CopyFocusedBox(), "<one>" + Memo1Listing);

    Session.User.Keys({"Tab"});
    Session.User.Type("<two>");
    EXPECT_EQ(Session.User.CopyFocusedBox(), "<two>" + Memo2Listing);

    Session.User.Keys({"Tab"});
    Session.User.Keys({"space"});
    EXPECT_EQ(ReadMemo1(), Memo1Listing);
    EXPECT_EQ(ReadMemo2(), Memo2Listing);
}

TEST_F(TMainWindowTest, CloseRequestEndsTheProgramQuietly)
{
    ClickButton1();
    Session.X.SendDeleteWindow(Form1);

    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << "still running after the close request: " << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    EXPECT_EQ(Session.Program->Stdout(), "");
    EXPECT_EQ(Session.Program->Stderr(), "");
    EXPECT_TRUE(Session.X.WindowsNamed("Form1").empty());
}

} // namespace

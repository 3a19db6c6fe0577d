// The program as a user meets it: one window, a button and two boxes, driven
// with the pointer and the keyboard. A box is read the way a user would take
// its text away: select all, copy, and look at the clipboard. Each line the
// program puts in a box ends with a line break, so the text ends with one
// too and the caret can go to an empty last line: "Memo1" reads "Memo1\n".
// Every check runs against the Linux program and both Windows programs under
// Wine; the clipboard seen from X has LF line ends for all of them.

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Session.h"
#include "ThisPlatform.h"
#include "WindowsPrograms.h"

using namespace Form1Layout;

namespace {

std::string Lower(std::string Text)
{
    for (char& C : Text)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Text;
}

class TMainWindowTest : public testing::TestWithParam<TProgramUnderTest> {
protected:
    void SetUp() override
    {
        Session.Start(GetParam());
        Form1 = Session.WaitForWindow("Form1");
        Origin = Session.ClientOrigin(Form1);
        // No window manager hands out the focus, so the user's keys need this.
        Session.User.Focus(Form1);
    }

    // X and Y in the form's client area, where the layout puts things.
    void ClickAt(int X, int Y) { Session.User.Click(Form1, Origin.first + X, Origin.second + Y); }
    TRect InClient(const TRect& Rect) const
    {
        return {Origin.first + Rect.Left, Origin.second + Rect.Top, Rect.Width, Rect.Height};
    }
    void ClickButton1() { ClickAt(Button1X, Button1Y); }
    std::string ReadMemo1() { return ReadBoxAt(Memo1X, Memo1Y); }
    std::string ReadMemo2() { return ReadBoxAt(Memo2X, Memo2Y); }
    std::string ReadBoxAt(int X, int Y)
    {
        ClickAt(X, Y);
        return Session.User.CopyFocusedBox();
    }

    TSession Session;
    TWindowId Form1 = 0;
    std::pair<int, int> Origin;
};

TEST_P(TMainWindowTest, OpensAsTheOnlyWindowAtItsPlaceWithTheInitialLines)
{
    EXPECT_EQ(Session.X.RectOf(Form1), Outer);
    EXPECT_EQ(ReadMemo1(), "Memo1\n");
    EXPECT_EQ(ReadMemo2(), "Memo2\n");

    const auto& Mapped = Session.Maps.Poll();
    ASSERT_EQ(Mapped.size(), 1u);
    EXPECT_EQ(Mapped[0].Id, Form1);
}

TEST_P(TMainWindowTest, EveryClickListsTheTableAndItsMirror)
{
    ClickButton1();
    EXPECT_EQ(ReadMemo1(), Memo1Listing);
    EXPECT_EQ(ReadMemo2(), Memo2Listing);

    // For the README: both listings, no selection left over from reading.
    ClickAt(Memo1X, Memo1Y);
    ClickAt(Memo2X, Memo2Y);
    ClickButton1();
    auto Inside = [](const TRect& Box) { return TRect{Box.Left + 3, Box.Top + 3, Box.Width - 6, Box.Height - 6}; };
    auto Selected = [&](const TRect& Box) { return Session.X.ColouredPixels(Form1, InClient(Inside(Box))) > 0; };
    EXPECT_TRUE(PollUntil([&] { return !Selected(Memo1) && !Selected(Memo2); }))
        << "a click into a box should clear its selection";
    std::string Screenshot = ROWMIRROR_SCREENSHOT;
    if (GetParam().Windows)
        Screenshot = ROWMIRROR_SCREENSHOT_DIR "/e2e-" + Lower(GetParam().Name) + "-after-click.png";
    Session.User.Screenshot(Form1, Screenshot);
    std::cout << "Screenshot after a click: " << Screenshot << "\n";

    // The same again, not appended to the earlier listing.
    for (int Click = 2; Click <= 4; ++Click) {
        SCOPED_TRACE("click " + std::to_string(Click));
        ClickButton1();
        EXPECT_EQ(ReadMemo1(), Memo1Listing);
        EXPECT_EQ(ReadMemo2(), Memo2Listing);
    }
}

TEST_P(TMainWindowTest, ClickReplacesWhatWasTyped)
{
    ClickAt(Memo1X, Memo1Y);
    Session.User.Type("typed by hand");
    Session.User.Keys({"Return"});
    Session.User.Type("second line");
    EXPECT_EQ(Session.User.CopyFocusedBox(), "Memo1\ntyped by hand\nsecond line");

    ClickAt(Memo2X, Memo2Y);
    Session.User.Type("more");
    EXPECT_EQ(Session.User.CopyFocusedBox(), "Memo2\nmore");

    ClickButton1();
    EXPECT_EQ(ReadMemo1(), Memo1Listing);
    EXPECT_EQ(ReadMemo2(), Memo2Listing);
}

TEST_P(TMainWindowTest, TabGoesFromButton1ToMemo1ToMemo2AndBack)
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

TEST_P(TMainWindowTest, CloseRequestEndsTheProgramQuietly)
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

INSTANTIATE_TEST_SUITE_P(Programs, TMainWindowTest,
                         testing::ValuesIn(OfThisPlatform(
                             {TProgramUnderTest{"Linux", LinuxProgram(), false}, Win64Program(), Win32Program()})),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

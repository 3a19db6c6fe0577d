// The backends' side of the native seam, seen from outside through the seam
// program (tests/e2e/seam/SeamProgram.cpp), on Linux and under Wine: a
// refused close request keeps the window open and an accepted one closes
// it, a button held down with Enter or Space presses once, and Alt with the
// character its caption marks presses it.

#include <gtest/gtest.h>

#include "Poll.h"
#include "Session.h"
#include "ThisPlatform.h"
#include "WindowsPrograms.h"

namespace {

class TSeamContractTest : public testing::TestWithParam<TProgramUnderTest> {
protected:
    void SetUp() override
    {
        Session.Start(GetParam());
        Window = Session.WaitForWindow("Seam 0/0");
        Session.User.Focus(Window);
    }

    // The caption once it is Expected, or as it was when waiting ran out.
    std::string WaitForCaption(const std::string& Expected)
    {
        std::string Caption;
        PollUntil([&] { return (Caption = Session.X.TitleOf(Window)) == Expected; });
        return Caption;
    }

    TSession Session;
    TWindowId Window = 0;
};

TEST_P(TSeamContractTest, ARefusedCloseKeepsTheWindowAndAnAcceptedOneClosesIt)
{
    Session.X.SendDeleteWindow(Window);
    ASSERT_EQ(WaitForCaption("Seam 0/1"), "Seam 0/1");
    // A press after the request has been answered: by then a window that
    // was going to close has closed.
    Session.User.Keys({"Return"});
    ASSERT_EQ(WaitForCaption("Seam 1/1"), "Seam 1/1");
    EXPECT_TRUE(Session.X.Viewable(Window)) << "the refused window went away";

    Session.X.SendDeleteWindow(Window);
    EXPECT_TRUE(PollUntil([&] { return !Session.X.Viewable(Window); }))
        << "the accepted window stays on screen, captioned " << Session.X.TitleOf(Window);
    EXPECT_TRUE(Session.Program->Running()) << "closing a window is not ending the program";
}

TEST_P(TSeamContractTest, AButtonHeldDownWithEnterOrSpacePressesOnce)
{
    for (const char* Key : {"Return", "space"}) {
        SCOPED_TRACE(Key);
        const bool First = Key == std::string("Return");
        // Long past the keyboard's repeat delay (660 ms here): a dozen repeats.
        Session.User.Hold(Key, 1.2);
        // An event after every key event: once it has been seen, so has every
        // press the keys made. A refused close first, then a click in the
        // middle of the button, which fills most of the window whatever frame
        // it has: a second close would hide the window.
        if (First)
            Session.X.SendDeleteWindow(Window);
        else
            Session.User.Click(Window, 160, 80);
        const std::string Expected = First ? "Seam 1/1" : "Seam 3/1";
        EXPECT_EQ(WaitForCaption(Expected), Expected);
    }
}

TEST_P(TSeamContractTest, AltAndTheCharacterTheCaptionMarksPressTheButton)
{
    // Its caption is "&Press". The refused close comes after the keys: once
    // it has been answered, they have been seen.
    Session.User.Keys({"alt+q"});
    Session.X.SendDeleteWindow(Window);
    ASSERT_EQ(WaitForCaption("Seam 0/1"), "Seam 0/1");
    Session.User.Keys({"alt+p"});
    EXPECT_EQ(WaitForCaption("Seam 1/1"), "Seam 1/1");
}

const TProgramUnderTest LinuxSeam{"Linux", ROWMIRROR_SEAM_EXE, false};

INSTANTIATE_TEST_SUITE_P(Programs, TSeamContractTest,
                         testing::ValuesIn(OfThisPlatform({LinuxSeam, Win64SeamProgram()})),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

// Under a window manager the frame is drawn outside the program's window;
// the form's size and place are those of the whole frame.

#include <gtest/gtest.h>

#include <sstream>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Session.h"

namespace {

TEST(TWindowManagerTest, FrameTakesTheFormsBoundsAndItsCloseKeyEndsTheProgram)
{
    TSession Session(TSession::TWindowManager::Jwm);
    Session.Start(LinuxProgram());
    TWindowId Form1 = Session.WaitForWindow("Form1");

    // The extents are known only once the frame is up; the form is placed again then.
    std::optional<TRect> Frame;
    std::ostringstream Seen;
    bool Placed = PollUntil([&] {
        auto Client = Session.X.RectOf(Form1);
        auto Extents = Session.X.FrameExtentsOf(Form1);
        if (!Client || !Extents)
            return false;
        Frame = TRect{Client->Left - static_cast<int>(Extents->Left), Client->Top - static_cast<int>(Extents->Top),
                      Client->Width + static_cast<int>(Extents->Left + Extents->Right),
                      Client->Height + static_cast<int>(Extents->Top + Extents->Bottom)};
        return *Frame == Form1Layout::Outer;
    });
    if (Frame)
        Seen << *Frame;
    EXPECT_TRUE(Placed) << "the frame is " << (Frame ? Seen.str() : "unknown") << ", not " << Form1Layout::Outer;

    Session.User.Focus(Form1);
    Session.User.Keys({"alt+F4"});
    auto Outcome = Session.Program->WaitStatus();
    ASSERT_TRUE(Outcome) << "still running after the window manager closed it: " << Session.Program->Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    EXPECT_TRUE(Session.X.WindowsNamed("Form1").empty());
}

} // namespace

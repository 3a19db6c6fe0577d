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

// A window manager that announces no frame (twm) frames the window where it
// was first mapped; once the frame is known the form is placed again, so
// that the frame, not the client area, takes the form's bounds.
TEST(TWindowManagerTest, UnannouncedFrameTakesTheFormsBoundsOnceKnown)
{
    TSession Session(TSession::TWindowManager::Twm);
    Session.Start(LinuxProgram());
    TWindowId Form1 = Session.WaitForWindow("Form1");

    std::optional<TRect> Outer;
    bool Placed = PollUntil([&] {
        Outer = Session.X.OuterRectOf(Form1);
        auto Client = Session.X.RectOf(Form1);
        // Framed: the outermost window is no longer the form's own.
        return Outer && Client && *Outer != *Client && *Outer == Form1Layout::Outer;
    });
    std::ostringstream Seen;
    if (Outer)
        Seen << *Outer;
    EXPECT_TRUE(Placed) << "the frame is " << (Outer ? Seen.str() : "unknown") << ", not " << Form1Layout::Outer;
}

} // namespace

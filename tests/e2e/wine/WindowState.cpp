// A window of the Win32 backend shows and hides in the state it was given,
// by the steps every backend runs (WindowStateSteps.h).

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include "HandleOf.h"
#include "WindowStateSteps.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

TWindowState StateOf(HWND Window)
{
    if (IsIconic(Window))
        return TWindowState::wsMinimized;
    return IsZoomed(Window) ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

TEST(TWindowStateTest, AWindowShowsAndHidesInTheStateItWasGiven)
{
    TWin32Platform Platform;
    auto Window = Platform.CreateFormWindow({});
    Window->SetBounds({40, 40, 300, 200});
    const HWND Handle = HandleOf(*Window);
    RunWindowStateSteps(*Window, [&](const char* What, bool Visible, TWindowState State) {
        SCOPED_TRACE(What);
        EXPECT_EQ(IsWindowVisible(Handle) != FALSE, Visible) << "visible as asked";
        if (Visible) {
            EXPECT_EQ(StateOf(Handle), State) << "in the state asked";
        }
    });
}

} // namespace

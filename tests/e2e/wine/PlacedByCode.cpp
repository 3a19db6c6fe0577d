// Where the program puts a form, at its first show and by code later, all
// of its window lies in its monitor's work area; where the user (or the
// system) moves the window, it stays, and the form learns its place.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/ApplicationScope.h"
#include "framework/Form.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

std::string Describe(const RECT& R)
{
    return std::to_string(R.left) + "," + std::to_string(R.top) + " to " + std::to_string(R.right) + "," +
           std::to_string(R.bottom);
}

RECT WorkAreaOf(HWND Window)
{
    MONITORINFO Info{};
    Info.cbSize = sizeof(Info);
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST), &Info);
    return Info.rcWork;
}

TEST(TPlacedByCodeTest, APlaceByCodeIsKeptInTheWorkAreaAndOneByTheUserWhereItIs)
{
    TWin32Platform Platform;
    TApplicationScope Scope(Platform);
    TForm& Form = Scope.App().InsertComponent(std::make_unique<TForm>(&Scope.App()));
    Form.SetCaption("Placed");
    RECT Work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &Work, 0);
    // Designed to open past the bottom right corner of the work area.
    Form.SetBounds({Work.right - 100, Work.bottom - 50, 300, 200});
    Form.Show();
    const HWND Window = FindWindowW(L"RowmirrorForm", L"Placed");
    ASSERT_NE(Window, nullptr) << "the form's window is there";

    struct TCase {
        const char* What;
        std::function<void()> Move;
        bool KeptInside;
    };
    const TCase Cases[] = {
        {"the first show", [] {}, true},
        {"Left by code, off the left edge", [&] { Form.SetLeft(Work.left - 1000); }, true},
        {"bounds by code, past the top right corner",
         [&] { Form.SetBounds({Work.right + 3000, Work.top - 3000, 300, 200}); }, true},
        {"moved by the user, half off the left edge",
         [&] { SetWindowPos(Window, nullptr, Work.left - 150, Work.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        C.Move();
        RECT Outer{};
        GetWindowRect(Window, &Outer);
        const RECT Area = WorkAreaOf(Window);
        const bool Inside = Outer.left >= Area.left && Outer.top >= Area.top && Outer.right <= Area.right &&
                            Outer.bottom <= Area.bottom;
        EXPECT_EQ(Inside, C.KeptInside) << (C.KeptInside ? "not kept inside" : "moved into") << " the work area "
                                        << Describe(Area) << ": " << Describe(Outer);
        const TBounds Bounds = Form.BoundsRect();
        EXPECT_TRUE(Bounds == (TBounds{Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top}))
            << "the form's bounds are not its window's: " << Describe(Outer);
    }
}

} // namespace

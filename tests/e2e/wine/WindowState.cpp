// A window of the Win32 backend shows and hides in the state it was given,
// by the steps every backend runs (WindowStateSteps.h).

#include "InsideChecks.h"

#include <string>

#include "WindowStateSteps.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;
using namespace InsideChecks;

namespace {

TWindowState StateOf(HWND Window)
{
    if (IsIconic(Window))
        return TWindowState::wsMinimized;
    return IsZoomed(Window) ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

} // namespace

int main()
{
    TWin32Platform Platform;
    auto Window = Platform.CreateFormWindow({});
    Window->SetBounds({40, 40, 300, 200});
    const HWND Handle = HandleOf(*Window);
    RunWindowStateSteps(*Window, [&](const char* What, bool Visible, TWindowState State) {
        const std::string Said = What;
        Check((IsWindowVisible(Handle) != FALSE) == Visible, (Said + ": visible as asked").c_str());
        if (Visible)
            Check(StateOf(Handle) == State, (Said + ": in the state asked").c_str());
    });
    return Verdict();
}

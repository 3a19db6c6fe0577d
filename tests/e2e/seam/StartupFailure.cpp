// The Windows start-up with a platform that cannot be made: what a user sees
// when the program fails before any window or application object exists.

#include <stdexcept>

#include "framework/WinMain.h"
#include "platform/win32/Win32PlatformFactory.h"

std::unique_ptr<Framework::INativePlatform> Framework::CreateWin32Platform()
{
    throw std::runtime_error("No platform for this test");
}

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}

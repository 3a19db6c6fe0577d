// On its own, so that a program may bring its own factory instead.

#include "platform/win32/Win32PlatformFactory.h"

#include "platform/win32/Win32Platform.h"

namespace Framework {

std::unique_ptr<INativePlatform> CreateWin32Platform()
{
    return std::make_unique<TWin32Platform>();
}

} // namespace Framework

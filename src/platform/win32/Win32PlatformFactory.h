#pragma once

#include <memory>

#include "framework/Native.h"

namespace Framework {

// The platform the start-up makes; defined on its own, so that a test
// program may bring a factory of its own instead (one that fails, say).
std::unique_ptr<INativePlatform> CreateWin32Platform();

} // namespace Framework

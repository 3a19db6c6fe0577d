#include "framework/Resources.h"

namespace Framework {

// Windows executables carry their resources in their own resource section,
// which the platform reads; no table is linked in beside it.
std::span<const TResourceEntry> LinkedResources()
{
    return {};
}

} // namespace Framework

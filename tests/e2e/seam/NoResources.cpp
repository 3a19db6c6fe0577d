#include "platform/Resources.h"

// The seam program carries no resources.
std::span<const TResourceEntry> LinkedResources()
{
    return {};
}

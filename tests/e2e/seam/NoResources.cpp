#include "framework/Resources.h"

// The seam program carries no resources.
std::span<const Framework::TResourceEntry> Framework::LinkedResources()
{
    return {};
}

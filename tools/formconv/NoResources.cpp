// formconv builds forms only to check them and never reads a resource; the
// framework it links still asks for the executable's table.
#include "framework/Resources.h"

std::span<const Framework::TResourceEntry> Framework::LinkedResources()
{
    return {};
}

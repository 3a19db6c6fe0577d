/*
 * An empty optional from the platform becomes an exception; a resource that exists with no bytes
 * comes back as an empty span.
 */
#include "framework/Resources.h"

#include <string>

#include "framework/Native.h"

namespace Framework {

std::span<const std::uint8_t> FindResourceData(const INativePlatform& Platform, std::string_view Type,
                                               std::string_view Name)
{
    if (auto Data = Platform.ResourceData(Type, Name))
        return *Data;
    throw EResNotFound("Resource " + std::string(Name) + " (" + std::string(Type) + ") not found");
}

} // namespace Framework

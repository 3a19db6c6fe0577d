#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "framework/Exception.h"

namespace Framework {

class INativePlatform;

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// The executable's resource of that type and name, found by the platform;
// a missing one raises EResNotFound naming it.
std::span<const std::uint8_t> FindResourceData(const INativePlatform& Platform, std::string_view Type,
                                               std::string_view Name);

} // namespace Framework

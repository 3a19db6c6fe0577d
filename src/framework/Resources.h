#pragma once

#include <cstdint>
#include <optional>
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

// Where the system has no resource section of its own (Linux), the build
// links a table made from the resource script; a backend looks in it.
struct TResourceEntry {
    std::string_view Type;
    std::string_view Name;
    std::span<const std::uint8_t> Data;
};

// Implemented by the resource table generated for each executable.
std::span<const TResourceEntry> LinkedResources();

// Type and name compare without regard to ASCII case, as on Windows.
std::optional<std::span<const std::uint8_t>> FindLinkedResource(std::string_view Type, std::string_view Name);

} // namespace Framework

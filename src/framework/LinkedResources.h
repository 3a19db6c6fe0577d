#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Framework {

// Where the system has no resource section of its own (Linux), the build
// links a table made from the resource script (rowmirror_add_resources,
// which links this library too); a backend looks in it. Only what reads the
// table links this library, so nothing else needs one.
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

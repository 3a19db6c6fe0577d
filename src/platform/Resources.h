#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Exception.h"

// Data linked into the executable from its resource script.
struct TResourceEntry {
    std::string_view Type;
    std::string_view Name;
    std::span<const std::uint8_t> Data;
};

// Implemented by the resource table generated for each executable.
std::span<const TResourceEntry> LinkedResources();

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// Type and name compare without regard to ASCII case, as on Windows; a
// missing resource raises EResNotFound naming it.
std::span<const std::uint8_t> FindResourceData(std::string_view Type, std::string_view Name);
bool HasResource(std::string_view Type, std::string_view Name);

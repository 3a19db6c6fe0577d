#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/SysUtils.h"

namespace Framework {

// Values spelled by name in form definitions (colours, character sets,
// enumerations), names compared without regard to case.
template <class V, std::size_t N>
using TNameTable = std::array<std::pair<std::string_view, V>, N>;

template <class V, std::size_t N>
std::optional<V> ValueNamed(const TNameTable<V, N>& Table, std::string_view Name)
{
    for (const auto& [Known, Value] : Table)
        if (SameText(Known, Name))
            return Value;
    return std::nullopt;
}

template <class V, std::size_t N>
std::optional<std::string_view> NameOf(const TNameTable<V, N>& Table, V Value)
{
    for (const auto& [Name, Known] : Table)
        if (Known == Value)
            return Name;
    return std::nullopt;
}

} // namespace Framework

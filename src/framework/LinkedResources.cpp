/*
 * Searches the linked table from the start and returns the first entry matching both type and
 * name, as a view of the table's own bytes.
 */
#include "framework/LinkedResources.h"

#include <algorithm>

#include "framework/SysUtils.h"

namespace Framework {

std::optional<std::span<const std::uint8_t>> FindLinkedResource(std::string_view Type, std::string_view Name)
{
    const std::span<const TResourceEntry> Entries = LinkedResources();
    auto Found = std::ranges::find_if(Entries, [&](const TResourceEntry& Entry) {
        return SameText(Entry.Type, Type) && SameText(Entry.Name, Name);
    });
    if (Found == Entries.end())
        return std::nullopt;
    return Found->Data;
}

} // namespace Framework

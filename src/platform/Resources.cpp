/*
 * Finds a linked resource by type and name with a linear search, in which the first match wins.
 */
#include "platform/Resources.h"

#include "platform/SysUtils.h"

#include <algorithm>
#include <string>

namespace {

const TResourceEntry* FindEntry(std::string_view Type, std::string_view Name)
{
    const std::span<const TResourceEntry> Entries = LinkedResources();
    auto Found = std::ranges::find_if(Entries, [&](const TResourceEntry& Entry) {
        return SameText(Entry.Type, Type) && SameText(Entry.Name, Name);
    });
    // Points at the table entry itself, not at the local span, so the pointer outlives this call
    // as long as the table does.
    return Found == Entries.end() ? nullptr : &*Found;
}

} // namespace

std::span<const std::uint8_t> FindResourceData(std::string_view Type, std::string_view Name)
{
    if (const TResourceEntry* Entry = FindEntry(Type, Name))
        return Entry->Data;
    throw EResNotFound("Resource " + std::string(Name) + " (" + std::string(Type) + ") not found");
}

bool HasResource(std::string_view Type, std::string_view Name)
{
    return FindEntry(Type, Name) != nullptr;
}

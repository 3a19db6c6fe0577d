#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/streaming/FormTree.h"

namespace Framework {

// An identifier starts with a letter, '_' or a non-ASCII character and goes
// on with those and digits; it names a component ("Button1", "Größe"). Class,
// object, property, set element and identifier names in a form are one or
// more identifiers joined by dots ("Font.Height", "Frame1.Edit1"). The text
// syntax spells names bare, so anything outside this rule could not travel
// through text and is refused by every reader and writer, and by
// TComponent::SetName, alike: a name a stored form may hold is a name its
// component may take.
bool IsNameStart(char32_t CodePoint);
bool IsNamePart(char32_t CodePoint);
bool IsIdent(std::string_view Name);
bool IsFormName(std::string_view Name);

// True, False and nil are the boolean and Nil values even where a stream
// carries them as identifiers, so that text and binary agree on them.
std::optional<TFormValue> ReservedIdentValue(std::string_view Name);

// How messages name a property inside another or inside a collection item:
// "Font.Height", "Items[2].Caption".
std::string PropertyPath(std::string_view Outer, std::string_view Name);
std::string ItemPath(std::string_view Outer, std::size_t Index);

} // namespace Framework

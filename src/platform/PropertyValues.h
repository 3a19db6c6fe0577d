#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ClassInfo.h"
#include "platform/Exception.h"
#include "platform/Graphics.h"
#include "platform/streaming/FormTree.h"

// A property value of the wrong kind or out of range; the form builder adds
// the object, property and position.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// An enumeration usable as a property: specialise with a table of names.
template <class E>
struct TEnumNames;

[[noreturn]] void ThrowWrongKind(std::string_view Expected, const TFormValue& Value);

std::int32_t ValueToInt(const TFormValue& Value);
bool ValueToBool(const TFormValue& Value);
std::string ValueToString(const TFormValue& Value);
TColor ValueToColor(const TFormValue& Value);
std::uint8_t ValueToCharset(const TFormValue& Value);
TFontStyles ValueToFontStyles(const TFormValue& Value);
std::vector<std::string> ValueToStrings(const TFormValue& Value);
TNotifyEvent ValueToEvent(const TFormValue& Value, const TLoadContext& Context);

template <class E>
E ValueToEnum(const TFormValue& Value)
{
    if (!Value.Is<TIdent>())
        ThrowWrongKind("identifier", Value);
    const std::string& Name = Value.As<TIdent>().Name;
    for (const auto& [Known, Item] : TEnumNames<E>::Names)
        if (SameText(Known, Name))
            return Item;
    throw EPropertyError("Invalid property value " + Name);
}

template <class V>
V ConvertValue(const TFormValue& Value, const TLoadContext& Context)
{
    if constexpr (std::is_same_v<V, std::int32_t>)
        return ValueToInt(Value);
    else if constexpr (std::is_same_v<V, bool>)
        return ValueToBool(Value);
    else if constexpr (std::is_same_v<V, std::string>)
        return ValueToString(Value);
    else if constexpr (std::is_same_v<V, TColor>)
        return ValueToColor(Value);
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return ValueToStrings(Value);
    else if constexpr (std::is_same_v<V, TNotifyEvent>)
        return ValueToEvent(Value, Context);
    else
        return ValueToEnum<V>(Value);
}

// A property whose value converts to V and is applied by Set, typically a
// captureless lambda: Property<TControl, std::int32_t>("Left", [](TControl& C, std::int32_t V) { ... }).
template <class T, class V>
TPropertyInfo Property(std::string_view Name, void (*Set)(T&, V))
{
    return {Name, [Set](TComponent& Target, const TFormValue& Value, const TLoadContext& Context) {
                Set(static_cast<T&>(Target), ConvertValue<V>(Value, Context));
            }};
}

// A property with a converter of its own (charsets and font styles share
// value kinds with other properties).
template <class T, class V>
TPropertyInfo Property(std::string_view Name, V (*Convert)(const TFormValue&), void (*Set)(T&, V))
{
    return {Name, [Convert, Set](TComponent& Target, const TFormValue& Value, const TLoadContext&) {
                Set(static_cast<T&>(Target), Convert(Value));
            }};
}

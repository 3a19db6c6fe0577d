#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/Exception.h"
#include "framework/Graphics.h"
#include "framework/NameTable.h"
#include "framework/streaming/FormTree.h"

namespace Framework {

// A property value of the wrong kind or out of range; the form builder adds
// the object, property and position.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// An enumeration usable as a property: specialise with its TNameTable, Names.
template <class E>
struct TEnumNames;

[[noreturn]] void ThrowWrongKind(std::string_view Expected, const TFormValue& Value);

// How a property's C++ type travels in a form definition, both ways. A type
// without a specialisation cannot be a property: that is a compile error.
template <class V, class = void>
struct TValueTraits;

template <>
struct TValueTraits<std::int32_t> {
    static std::int32_t Read(const TFormValue& Value, const TLoadContext&);
    static TFormValue Write(std::int32_t Value) { return {std::int64_t{Value}}; }
};

template <>
struct TValueTraits<bool> {
    static bool Read(const TFormValue& Value, const TLoadContext&);
    static TFormValue Write(bool Value) { return {Value}; }
};

template <>
struct TValueTraits<std::string> {
    static std::string Read(const TFormValue& Value, const TLoadContext&);
    static TFormValue Write(const std::string& Value) { return {Value}; }
};

template <>
struct TValueTraits<TColor> {
    static TColor Read(const TFormValue& Value, const TLoadContext&);
    static TFormValue Write(TColor Value);
};

template <>
struct TValueTraits<std::vector<std::string>> {
    static std::vector<std::string> Read(const TFormValue& Value, const TLoadContext&);
    static TFormValue Write(const std::vector<std::string>& Value);
};

// A published method's name, or nil; an event set in code has no name and
// is not written.
template <>
struct TValueTraits<TNotifyEvent> {
    static TNotifyEvent Read(const TFormValue& Value, const TLoadContext& Context);
    static TFormValue Write(const TNotifyEvent& Value);
};

template <class E>
struct TValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E Read(const TFormValue& Value, const TLoadContext&)
    {
        if (!Value.Is<TIdent>())
            ThrowWrongKind("identifier", Value);
        const std::string& Name = Value.As<TIdent>().Name;
        if (std::optional<E> Item = ValueNamed(TEnumNames<E>::Names, Name))
            return *Item;
        throw EPropertyError("Invalid property value " + Name);
    }
    static TFormValue Write(E Value)
    {
        if (std::optional<std::string_view> Name = NameOf(TEnumNames<E>::Names, Value))
            return {TIdent{std::string(*Name)}};
        return {std::int64_t{static_cast<std::int64_t>(Value)}};
    }
};

// One function for every range, as it is seldom called and takes some room.
std::int32_t ReadIntegerWithin(const TFormValue& Value, const TLoadContext& Context, std::int32_t Min,
                               std::int32_t Max);

// An integer that means something only within Min..Max: a damaged or
// hand-made form may hold any 32-bit value, and what it would make of a
// window or a font (a 1x1 window from a vast text height) is no form's intent.
template <std::int32_t Min, std::int32_t Max>
struct TIntegerWithin {
    static std::int32_t Read(const TFormValue& Value, const TLoadContext& Context)
    {
        return ReadIntegerWithin(Value, Context, Min, Max);
    }
    static TFormValue Write(std::int32_t Value) { return TValueTraits<std::int32_t>::Write(Value); }
};

// Character sets and font styles are bytes in C++ but spelled by name.
struct TCharsetTraits {
    static std::uint8_t Read(const TFormValue& Value, const TLoadContext&);
    static TFormValue Write(std::uint8_t Value);
};

struct TFontStylesTraits {
    static TFontStyles Read(const TFormValue& Value, const TLoadContext&);
    static TFormValue Write(TFontStyles Value);
};

struct TPropertyOptions {
    TStored Stored = TStored::WhenChanged;
    TWriteOrder Order = TWriteOrder::ByName;
    bool (*StoredIf)(const TComponent& Target) = nullptr;
};

// What a property's table entry calls: Get and Set are the types of
// captureless function objects, made afresh for each call.
template <class T, class Traits, class Get>
TFormValue GetProperty(const TComponent& Target)
{
    return Traits::Write(Get{}(static_cast<const T&>(Target)));
}

template <class T, class Traits, class Set>
void SetProperty(TComponent& Target, const TFormValue& Value, const TLoadContext& Context)
{
    Set{}(static_cast<T&>(Target), Traits::Read(Value, Context));
}

// A getter or setter member as such a function object.
template <auto Member>
struct TMemberCall {
    template <class T, class... A>
    decltype(auto) operator()(T& Object, A&&... Arguments) const
    {
        return (Object.*Member)(std::forward<A>(Arguments)...);
    }
};

template <class>
struct TGetterMember;

template <class T, class G>
struct TGetterMember<G (T::*)() const> {
    using Class = T;
    using Value = std::remove_cvref_t<G>;
};

template <class>
struct TSetterMember;

template <class T, class S>
struct TSetterMember<void (T::*)(S)> {
    using Class = T;
};

template <class V>
constexpr TPropertyInfo PropertyEntry(std::string_view Name, decltype(TPropertyInfo::Set) Set,
                                      decltype(TPropertyInfo::Get) Get, TPropertyOptions Options)
{
    if constexpr (std::is_same_v<V, TNotifyEvent>)
        Options.Order = TWriteOrder::Event;
    return {Name, Set, Get, Options.Stored, Options.Order, Options.StoredIf};
}

// A property of T read by Get and applied by Set, captureless lambdas:
// Property<TControl, std::uint8_t, TCharsetTraits>("Font.Charset", [](const
// TControl& C) { return ...; }, [](TControl& C, std::uint8_t V) { ... }).
template <class T, class V, class Traits = TValueTraits<V>, class G, class S>
constexpr TPropertyInfo Property(std::string_view Name, G, S, TPropertyOptions Options = {})
{
    static_assert(std::is_empty_v<G> && std::is_empty_v<S>, "a property's getter and setter capture nothing");
    return PropertyEntry<V>(Name, SetProperty<T, Traits, S>, GetProperty<T, Traits, G>, Options);
}

// The same from a getter and a setter member: Property<&TControl::Left, &TControl::SetLeft>("Left").
template <auto Get, auto Set, class Traits = TValueTraits<typename TGetterMember<decltype(Get)>::Value>>
constexpr TPropertyInfo Property(std::string_view Name, TPropertyOptions Options = {})
{
    using TGetter = TGetterMember<decltype(Get)>;
    using TSetter = TSetterMember<decltype(Set)>;
    return PropertyEntry<typename TGetter::Value>(Name, SetProperty<typename TSetter::Class, Traits, TMemberCall<Set>>,
                                                  GetProperty<typename TGetter::Class, Traits, TMemberCall<Get>>,
                                                  Options);
}

} // namespace Framework

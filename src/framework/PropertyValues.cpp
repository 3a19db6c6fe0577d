/*
 * Converts between the values of a form definition and the C++ types of component properties.
 * Reading checks a value's kind before taking it out, then its range or name where the type has
 * one, and throws EPropertyError rather than substituting a default. Writing turns a property back
 * into a form value, using a name for a colour or character set that has one and a number
 * otherwise. Event handlers depend on the load context as well, because their names are resolved
 * against its root object.
 */
#include "framework/PropertyValues.h"

#include <limits>

#include "framework/Component.h"

namespace Framework {

// Does not return, which lets callers take the value out right after their kind check without an
// else.
void ThrowWrongKind(std::string_view Expected, const TFormValue& Value)
{
    throw EPropertyError("Expected " + std::string(Expected) + ", found " + ValueKindName(Value));
}

std::int32_t TValueTraits<std::int32_t>::Read(const TFormValue& Value, const TLoadContext&)
{
    if (!Value.Is<std::int64_t>())
        ThrowWrongKind("integer", Value);
    std::int64_t V = Value.As<std::int64_t>();
    // Compared in 64 bits before narrowing: 2147483648 is refused here, whereas casting first
    // would turn it into -2147483648.
    if (V < std::numeric_limits<std::int32_t>::min() || V > std::numeric_limits<std::int32_t>::max())
        throw EPropertyError("Integer " + std::to_string(V) + " is out of range");
    return static_cast<std::int32_t>(V);
}

std::int32_t ReadIntegerWithin(const TFormValue& Value, const TLoadContext& Context, std::int32_t Min,
                               std::int32_t Max)
{
    // A number beyond 32 bits already fails in this call, with the message that names no limits.
    // Min and Max themselves are accepted.
    const std::int32_t V = TValueTraits<std::int32_t>::Read(Value, Context);
    if (V < Min || V > Max)
        throw EPropertyError("Integer " + std::to_string(V) + " is out of range " + std::to_string(Min) + ".." +
                             std::to_string(Max));
    return V;
}

bool TValueTraits<bool>::Read(const TFormValue& Value, const TLoadContext&)
{
    if (!Value.Is<bool>())
        ThrowWrongKind("True or False", Value);
    return Value.As<bool>();
}

std::string TValueTraits<std::string>::Read(const TFormValue& Value, const TLoadContext&)
{
    if (!Value.Is<std::string>())
        ThrowWrongKind("string", Value);
    return Value.As<std::string>();
}

TColor TValueTraits<TColor>::Read(const TFormValue& Value, const TLoadContext& Context)
{
    // Numbers are read as signed 32-bit, so a colour with its top bit set has to be negative:
    // 0xFF00000F is accepted as -16777201 but refused as 4278190095.
    if (Value.Is<std::int64_t>())
        return static_cast<TColor>(TValueTraits<std::int32_t>::Read(Value, Context));
    if (!Value.Is<TIdent>())
        ThrowWrongKind("colour identifier or integer", Value);
    if (auto Color = IdentToColor(Value.As<TIdent>().Name))
        return *Color;
    throw EPropertyError("Invalid property value " + Value.As<TIdent>().Name);
}

TFormValue TValueTraits<TColor>::Write(TColor Value)
{
    if (auto Name = ColorToIdent(Value))
        return {TIdent{std::string(*Name)}};
    // Going through the signed type first gives the negative form that Read accepts; widening
    // unsigned bits directly would produce a number it refuses.
    return {std::int64_t{static_cast<std::int32_t>(Value)}};
}

std::uint8_t TCharsetTraits::Read(const TFormValue& Value, const TLoadContext& Context)
{
    if (Value.Is<std::int64_t>()) {
        std::int32_t V = TValueTraits<std::int32_t>::Read(Value, Context);
        // Checked before narrowing to a byte, where 256 would silently become 0.
        if (V < 0 || V > 255)
            throw EPropertyError("Character set " + std::to_string(V) + " is out of range");
        return static_cast<std::uint8_t>(V);
    }
    if (!Value.Is<TIdent>())
        ThrowWrongKind("character set identifier or integer", Value);
    if (auto Charset = IdentToCharset(Value.As<TIdent>().Name))
        return *Charset;
    throw EPropertyError("Invalid property value " + Value.As<TIdent>().Name);
}

TFormValue TCharsetTraits::Write(std::uint8_t Value)
{
    if (auto Name = CharsetToIdent(Value))
        return {TIdent{std::string(*Name)}};
    return {std::int64_t{Value}};
}

TFontStyles TFontStylesTraits::Read(const TFormValue& Value, const TLoadContext&)
{
    if (!Value.Is<TSetValue>())
        ThrowWrongKind("set", Value);
    TFontStyles Styles = 0;
    for (const std::string& Name : Value.As<TSetValue>().Names) {
        auto Style = IdentToFontStyle(Name);
        if (!Style)
            throw EPropertyError("Invalid property value " + Name);
        // Names combine as bits, so a repeated name changes nothing and an empty set gives 0.
        Styles |= static_cast<TFontStyles>(*Style);
    }
    return Styles;
}

TFormValue TFontStylesTraits::Write(TFontStyles Value)
{
    TSetValue Set;
    // Names come out in this fixed order, whatever order they were read in; a bit outside these
    // four is not written.
    for (TFontStyle Style :
         {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline, TFontStyle::fsStrikeOut})
        if (Value & static_cast<TFontStyles>(Style))
            Set.Names.emplace_back(FontStyleToIdent(Style));
    return {std::move(Set)};
}

std::vector<std::string> TValueTraits<std::vector<std::string>>::Read(const TFormValue& Value,
                                                                      const TLoadContext& Context)
{
    if (!Value.Is<TListValue>())
        ThrowWrongKind("list of strings", Value);
    std::vector<std::string> Lines;
    // A single item that is not a string fails the whole list, so no partial list is returned.
    for (const TFormValue& Item : Value.As<TListValue>().Items)
        Lines.push_back(TValueTraits<std::string>::Read(Item, Context));
    return Lines;
}

TFormValue TValueTraits<std::vector<std::string>>::Write(const std::vector<std::string>& Value)
{
    TListValue List;
    for (const std::string& Line : Value)
        List.Items.push_back({Line});
    return {std::move(List)};
}

TNotifyEvent TValueTraits<TNotifyEvent>::Read(const TFormValue& Value, const TLoadContext& Context)
{
    // An explicit nil gives an empty handler, which Write turns back into nil.
    if (Value.Is<TNilValue>())
        return {};
    if (!Value.Is<TIdent>())
        ThrowWrongKind("method name", Value);
    const std::string& Name = Value.As<TIdent>().Name;
    // The method is sought in the class of the root object, not in that of the component whose
    // property is being set.
    const TMethodInfo* Method = Context.Root.ClassType().FindMethod(Name);
    if (!Method)
        throw EPropertyError("Method " + Name + " not found in " + std::string(Context.Root.ClassName()));
    // The handler refers to the root by address, so it must not be called once the root is
    // destroyed.
    return TBoundMethod{&Context.Root, Method};
}

TFormValue TValueTraits<TNotifyEvent>::Write(const TNotifyEvent& Value)
{
    // Only a handler bound by Read's kind of object still knows its method's name; a lambda
    // assigned in code is written as nil, just like an empty handler.
    if (const auto* Bound = Value.target<TBoundMethod>())
        return {TIdent{std::string(Bound->Method->Name)}};
    return {TNilValue{}};
}

} // namespace Framework

/*
 * Converts the loosely typed values of a form definition into the C++ types that property setters
 * take. Each converter checks the kind of value before reading it, then the range or the name
 * where one applies. Whatever does not fit throws EPropertyError, so a setter is not reached with
 * a bad value.
 */
#include "platform/PropertyValues.h"

#include <limits>

#include "platform/Component.h"

void ThrowWrongKind(std::string_view Expected, const TFormValue& Value)
{
    throw EPropertyError("Expected " + std::string(Expected) + ", found " + ValueKindName(Value));
}

std::int32_t ValueToInt(const TFormValue& Value)
{
    if (!Value.Is<std::int64_t>())
        ThrowWrongKind("integer", Value);
    std::int64_t V = Value.As<std::int64_t>();
    // Compared at 64 bits, before narrowing: 2147483647 passes, while 2147483648 throws instead of
    // turning into a negative number.
    if (V < std::numeric_limits<std::int32_t>::min() || V > std::numeric_limits<std::int32_t>::max())
        throw EPropertyError("Integer " + std::to_string(V) + " is out of range");
    return static_cast<std::int32_t>(V);
}

bool ValueToBool(const TFormValue& Value)
{
    if (!Value.Is<bool>())
        ThrowWrongKind("True or False", Value);
    return Value.As<bool>();
}

std::string ValueToString(const TFormValue& Value)
{
    if (!Value.Is<std::string>())
        ThrowWrongKind("string", Value);
    return Value.As<std::string>();
}

TColor ValueToColor(const TFormValue& Value)
{
    // A number need not be one of the named colours, but it must fit 32 signed bits, so 4294967295
    // is refused.
    if (Value.Is<std::int64_t>())
        return static_cast<TColor>(ValueToInt(Value));
    if (!Value.Is<TIdent>())
        ThrowWrongKind("colour identifier or integer", Value);
    if (auto Color = IdentToColor(Value.As<TIdent>().Name))
        return *Color;
    throw EPropertyError("Invalid property value " + Value.As<TIdent>().Name);
}

std::uint8_t ValueToCharset(const TFormValue& Value)
{
    if (Value.Is<std::int64_t>()) {
        std::int32_t V = ValueToInt(Value);
        // Without this check 256 would become 0 in the cast below; 204 passes and equals
        // RUSSIAN_CHARSET.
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

TFontStyles ValueToFontStyles(const TFormValue& Value)
{
    if (!Value.Is<TSetValue>())
        ThrowWrongKind("set", Value);
    // An empty set gives 0, and a name listed twice adds nothing, since the styles are combined
    // with OR.
    TFontStyles Styles = 0;
    for (const std::string& Name : Value.As<TSetValue>().Names) {
        auto Style = IdentToFontStyle(Name);
        if (!Style)
            throw EPropertyError("Invalid property value " + Name);
        Styles |= static_cast<TFontStyles>(*Style);
    }
    return Styles;
}

std::vector<std::string> ValueToStrings(const TFormValue& Value)
{
    if (!Value.Is<TListValue>())
        ThrowWrongKind("list of strings", Value);
    std::vector<std::string> Lines;
    // One item that is not a string fails the whole list.
    for (const TFormValue& Item : Value.As<TListValue>().Items)
        Lines.push_back(ValueToString(Item));
    return Lines;
}

TNotifyEvent ValueToEvent(const TFormValue& Value, const TLoadContext& Context)
{
    // Nil is a valid value here and yields an empty handler.
    if (Value.Is<TNilValue>())
        return {};
    if (!Value.Is<TIdent>())
        ThrowWrongKind("method name", Value);
    const std::string& Name = Value.As<TIdent>().Name;
    // The method is looked up in the class of the form being read and bound to that form, not to
    // the component that has the event property.
    const TMethodInfo* Method = Context.Root.ClassType().FindMethod(Name);
    if (!Method)
        throw EPropertyError("Method " + Name + " not found in " + std::string(Context.Root.ClassName()));
    return Method->Bind(Context.Root);
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Framework {

// The plain tree of a form definition: what the binary reader and the text
// compiler produce, and what the writers and the component builder consume.
// It knows nothing of components; it only keeps values and their kinds.

struct TFormValue;
struct TFormProperty;

struct TIdent {
    std::string Name;
    bool operator==(const TIdent&) const = default;
};

enum class TFloatKind { Extended, Single, Date };

struct TFloatValue {
    TFloatKind Kind = TFloatKind::Extended;
    // Every Single and Date exactly; every Extended too where long double is
    // the x87 type or wider, else rounded to nearest (see Extended80.h).
    long double Value = 0;
    bool operator==(const TFloatValue&) const = default;
};

// A fixed-point amount stored as value x 10000.
struct TCurrencyValue {
    std::int64_t Scaled = 0;
    bool operator==(const TCurrencyValue&) const = default;
};

struct TSetValue {
    std::vector<std::string> Names;
    bool operator==(const TSetValue&) const = default;
};

struct TBinaryValue {
    std::vector<std::uint8_t> Bytes;
    bool operator==(const TBinaryValue&) const = default;
};

struct TNilValue {
    bool operator==(const TNilValue&) const = default;
};

struct TListValue {
    std::vector<TFormValue> Items;
    bool operator==(const TListValue&) const;
};

struct TCollectionItem {
    std::optional<std::int64_t> Order;
    std::vector<TFormProperty> Properties;
    bool operator==(const TCollectionItem&) const;
};

struct TCollectionValue {
    std::vector<TCollectionItem> Items;
    bool operator==(const TCollectionValue&) const = default;
};

// Integers of every width are one kind here; writers pick the smallest tag.
// Texts are UTF-8 whichever string tag carried them.
struct TFormValue {
    using TVariant = std::variant<std::int64_t, bool, std::string, TIdent, TFloatValue,
                                  TCurrencyValue, TSetValue, TBinaryValue, TNilValue,
                                  TListValue, TCollectionValue>;
    TVariant V;

    template <class T>
    bool Is() const { return std::holds_alternative<T>(V); }
    template <class T>
    const T& As() const { return std::get<T>(V); }

    bool operator==(const TFormValue&) const = default;
};

// For the last branch of an `if constexpr` chain over the value kinds inside
// std::visit: a kind added to TFormValue and not handled fails to compile.
template <class T>
inline constexpr bool UnhandledValueKind = false;

// Names a value kind for messages: "integer", "string", "identifier", ...
const char* ValueKindName(const TFormValue& Value);

struct TFormProperty {
    std::string Name; // dotted for nested properties: "Font.Height"
    TFormValue Value;
    std::size_t Offset = 0; // where it starts in the source (byte offset, or 0 when unknown)
    bool operator==(const TFormProperty& Other) const { return Name == Other.Name && Value == Other.Value; }
};

struct TFormObject {
    bool Inherited = false;
    bool Inline = false;
    std::optional<std::int64_t> ChildPos; // present when the prefix's child-position flag is set
    std::string ClassName;
    std::string Name;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
    std::size_t Offset = 0;

    bool operator==(const TFormObject& Other) const
    {
        return Inherited == Other.Inherited && Inline == Other.Inline && ChildPos == Other.ChildPos
            && ClassName == Other.ClassName && Name == Other.Name
            && Properties == Other.Properties && Children == Other.Children;
    }
};

inline bool TListValue::operator==(const TListValue& Other) const { return Items == Other.Items; }
inline bool TCollectionItem::operator==(const TCollectionItem& Other) const
{
    return Order == Other.Order && Properties == Other.Properties;
}

// Deeper objects, lists or collections than this are rejected by every reader.
inline constexpr int MaxFormNesting = 64;

} // namespace Framework

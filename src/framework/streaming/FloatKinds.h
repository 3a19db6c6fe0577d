#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/streaming/BinaryTags.h"
#include "framework/streaming/FormTree.h"

namespace Framework {

// Everything the readers, the writers and the messages know about a float
// kind, in one row per kind.
struct TFloatKindInfo {
    TFloatKind Kind;
    TValueTag Tag;
    std::size_t Size; // payload bytes in the binary stream
    char Suffix; // after the digits in text, lower case; none for the plain kind
    std::string_view Name; // for messages: "a finite Extended"
    std::string_view Article; // "within the range of an Extended"
    std::string_view KindName; // what ValueKindName says of it

    std::string WithArticle() const { return std::string(Article) + " " + std::string(Name); }
};

const TFloatKindInfo& FloatKindInfo(TFloatKind Kind);
std::optional<TFloatKind> FloatKindOfTag(TValueTag Tag);
std::optional<TFloatKind> FloatKindOfSuffix(char Suffix); // either case

// Calls Action with std::type_identity of the C++ type that holds the kind
// exactly: float, double or long double.
template <class F>
decltype(auto) VisitFloatType(TFloatKind Kind, F&& Action)
{
    switch (Kind) {
    case TFloatKind::Single:
        return Action(std::type_identity<float>{});
    case TFloatKind::Date:
        return Action(std::type_identity<double>{});
    case TFloatKind::Extended:
        break;
    }
    return Action(std::type_identity<long double>{});
}

// The value rounded to its kind; nullopt when it is not finite there.
std::optional<long double> FitFloat(TFloatKind Kind, long double Value);

// A finite value that fits its kind, as the stream's payload.
void EncodeFloat(TFloatKind Kind, long double Value, std::vector<std::uint8_t>& Out);

// The payload of FloatKindInfo(Kind).Size bytes; nullopt for infinities and
// NaNs, which no form value may hold.
std::optional<long double> DecodeFloat(TFloatKind Kind, std::span<const std::uint8_t> Payload);

} // namespace Framework

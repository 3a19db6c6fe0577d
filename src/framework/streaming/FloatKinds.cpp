/*
 * Turns form floats into stream bytes and back, and keeps the table that ties each kind to its
 * tag, size, suffix and wording. Lookup by kind indexes the table, while lookup by tag or suffix
 * scans it and gives nullopt when no row matches. The three value functions get their C++ type
 * from VisitFloatType: long double goes through the Extended80 routines, float and double through
 * their own IEEE bits.
 */
#include "framework/streaming/FloatKinds.h"

#include <array>
#include <bit>
#include <cmath>

#include "framework/streaming/Extended80.h"

namespace Framework {

namespace {

// Rows follow the order of the TFloatKind enumerators, since FloatKindInfo uses the kind as an
// unchecked index. The static_assert below stops the build when a row is out of place.
constexpr std::array<TFloatKindInfo, 3> FloatKinds{{
    {TFloatKind::Extended, TValueTag::Extended, 10, 0, "Extended", "an", "float"},
    {TFloatKind::Single, TValueTag::Single, 4, 's', "Single", "a", "single"},
    {TFloatKind::Date, TValueTag::Date, 8, 'd', "Date", "a", "date"},
}};

constexpr bool RowsInKindOrder()
{
    for (std::size_t I = 0; I < FloatKinds.size(); ++I)
        if (static_cast<std::size_t>(FloatKinds[I].Kind) != I)
            return false;
    return true;
}
static_assert(RowsInKindOrder());

// The unsigned integer of a float type's width, for the plain IEEE kinds.
template <class TFloat>
using TBitsOf = std::conditional_t<sizeof(TFloat) == 4, std::uint32_t, std::uint64_t>;

} // namespace

const TFloatKindInfo& FloatKindInfo(TFloatKind Kind)
{
    return FloatKinds[static_cast<std::size_t>(Kind)];
}

std::optional<TFloatKind> FloatKindOfTag(TValueTag Tag)
{
    for (const TFloatKindInfo& Info : FloatKinds)
        if (Info.Tag == Tag)
            return Info.Kind;
    return std::nullopt;
}

std::optional<TFloatKind> FloatKindOfSuffix(char Suffix)
{
    if (Suffix >= 'A' && Suffix <= 'Z')
        Suffix = static_cast<char>(Suffix - 'A' + 'a');
    // A suffix of 0 marks the kind that has none. Without the first test a NUL character passed in
    // would match the Extended row.
    for (const TFloatKindInfo& Info : FloatKinds)
        if (Info.Suffix != 0 && Info.Suffix == Suffix)
            return Info.Kind;
    return std::nullopt;
}

std::optional<long double> FitFloat(TFloatKind Kind, long double Value)
{
    return VisitFloatType(Kind, [&]<class TFloat>(std::type_identity<TFloat>) -> std::optional<long double> {
        // The cast does the rounding. As a Single, 1e39 becomes infinity and is refused, while
        // 1e-60 becomes 0, which is finite and accepted.
        auto Fitted = static_cast<TFloat>(Value);
        if (!std::isfinite(Fitted))
            return std::nullopt;
        return Fitted;
    });
}

void EncodeFloat(TFloatKind Kind, long double Value, std::vector<std::uint8_t>& Out)
{
    VisitFloatType(Kind, [&]<class TFloat>(std::type_identity<TFloat>) {
        if constexpr (std::is_same_v<TFloat, long double>) {
            TExtendedBytes Bytes = EncodeExtended(Value);
            Out.insert(Out.end(), Bytes.begin(), Bytes.end());
        } else {
            auto Bits = std::bit_cast<TBitsOf<TFloat>>(static_cast<TFloat>(Value));
            // Shifting puts the lowest byte first whatever the host's byte order: 1.0 as a Single
            // is 0x3F800000 and goes out as 00 00 80 3F.
            for (std::size_t I = 0; I < sizeof Bits; ++I)
                Out.push_back(static_cast<std::uint8_t>(Bits >> (8 * I)));
        }
    });
}

std::optional<long double> DecodeFloat(TFloatKind Kind, std::span<const std::uint8_t> Payload)
{
    return VisitFloatType(Kind, [&]<class TFloat>(std::type_identity<TFloat>) -> std::optional<long double> {
        if constexpr (std::is_same_v<TFloat, long double>) {
            return DecodeExtended(Payload.first<10>());
        } else {
            TBitsOf<TFloat> Bits = 0;
            // Goes from the last byte to the first, so the most significant byte is shifted in
            // first. The test comes before the decrement, which lets the unsigned index reach 0
            // and stop.
            for (std::size_t I = sizeof Bits; I-- > 0;)
                Bits = (Bits << 8) | Payload[I];
            auto Value = std::bit_cast<TFloat>(Bits);
            if (!std::isfinite(Value))
                return std::nullopt;
            return Value;
        }
    });
}

} // namespace Framework

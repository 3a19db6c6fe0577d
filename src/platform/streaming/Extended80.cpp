/*
 * Converts between long double and the ten little-endian bytes of an x87 extended value by shifts
 * and scaling, so the host's padding and byte order play no part. Both directions treat the
 * mantissa as a 64-bit integer times a power of two. Encoding a finite value and decoding the
 * result gives the same value back.
 */
#include "platform/streaming/Extended80.h"

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 extended type to hold an Extended value exactly");

namespace {

constexpr int Bias = 16383;
constexpr int MantissaBits = 63; // below the explicit integer bit

} // namespace

std::optional<long double> DecodeExtended(std::span<const std::uint8_t, 10> Bytes)
{
    std::uint64_t Mantissa = 0;
    for (int I = 7; I >= 0; --I)
        Mantissa = (Mantissa << 8) | Bytes[static_cast<std::size_t>(I)];
    unsigned SignExponent = Bytes[8] | (Bytes[9] << 8);
    int Exponent = static_cast<int>(SignExponent & 0x7FFF);
    bool Negative = (SignExponent & 0x8000) != 0;
    // The top exponent means infinity or NaN whatever the mantissa holds.
    if (Exponent == 0x7FFF)
        return std::nullopt;
    // Denormals use the smallest exponent; unnormals (integer bit clear with
    // a nonzero exponent) still denote Mantissa * 2^(Exponent - Bias - 63).
    int Scale = (Exponent == 0 ? 1 : Exponent) - Bias - MantissaBits;
    long double Value = std::ldexp(static_cast<long double>(Mantissa), Scale);
    return Negative ? -Value : Value;
}

TExtendedBytes EncodeExtended(long double Value)
{
    std::uint64_t Mantissa = 0;
    unsigned Exponent = 0;
    long double Magnitude = std::fabs(Value);
    if (Magnitude != 0) {
        int Binary;
        long double Fraction = std::frexp(Magnitude, &Binary); // Magnitude = Fraction * 2^Binary, Fraction in [0.5, 1)
        // frexp's fraction starts at one half but the format's at one, hence the - 1: 1.0 gives
        // 0.5 and Binary 1, so Biased is 16383 and the mantissa 2^63.
        int Biased = Binary - 1 + Bias;
        if (Biased > 0) {
            Exponent = static_cast<unsigned>(Biased);
            Mantissa = static_cast<std::uint64_t>(std::ldexp(Fraction, 64));
        } else {
            // Too small for a normal exponent: the field stays 0 and scaling by 2^16445 undoes the
            // decoder's Scale for exponent 0.
            Mantissa = static_cast<std::uint64_t>(std::ldexp(Magnitude, Bias - 1 + MantissaBits));
        }
    }
    // signbit, unlike a comparison with 0, also sees negative zero.
    if (std::signbit(Value))
        Exponent |= 0x8000;
    TExtendedBytes Bytes{};
    for (std::size_t I = 0; I < 8; ++I)
        Bytes[I] = static_cast<std::uint8_t>(Mantissa >> (8 * I));
    Bytes[8] = static_cast<std::uint8_t>(Exponent);
    Bytes[9] = static_cast<std::uint8_t>(Exponent >> 8);
    return Bytes;
}

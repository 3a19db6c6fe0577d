#include "framework/streaming/Extended80.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Framework {

namespace {

constexpr int Bias = 16383;
constexpr int MantissaBits = 63; // below the explicit integer bit
constexpr unsigned SpecialExponent = 0x7FFF; // infinities and NaNs
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietNaN = IntegerBit | (std::uint64_t{1} << 62);

// Mantissa / 2^Drop rounded to nearest, ties to even.
std::uint64_t ShiftRounded(std::uint64_t Mantissa, int Drop)
{
    if (Drop > 64)
        return 0; // below half of the last place kept
    if (Drop == 64)
        return Mantissa > IntegerBit ? 1 : 0;
    std::uint64_t Kept = Mantissa >> Drop;
    std::uint64_t Rest = Mantissa & ((std::uint64_t{1} << Drop) - 1);
    std::uint64_t Half = std::uint64_t{1} << (Drop - 1);
    if (Rest > Half || (Rest == Half && (Kept & 1) != 0))
        ++Kept;
    return Kept;
}

} // namespace

template <class TFloat>
std::optional<TFloat> DecodeExtendedAs(std::span<const std::uint8_t, 10> Bytes)
{
    using TLimits = std::numeric_limits<TFloat>;
    static_assert(TLimits::radix == 2 && TLimits::has_infinity);
    std::uint64_t Mantissa = 0;
    for (int I = 7; I >= 0; --I)
        Mantissa = (Mantissa << 8) | Bytes[static_cast<std::size_t>(I)];
    unsigned SignExponent = Bytes[8] | (Bytes[9] << 8);
    int Exponent = static_cast<int>(SignExponent & 0x7FFF);
    bool Negative = (SignExponent & 0x8000) != 0;
    if (Exponent == SpecialExponent)
        return std::nullopt;
    TFloat Magnitude = 0;
    if (Mantissa != 0) {
        // Denormals use the smallest exponent; unnormals (integer bit clear
        // with a nonzero exponent) still denote Mantissa * 2^Scale.
        int Scale = (Exponent == 0 ? 1 : Exponent) - Bias - MantissaBits;
        int Width = std::bit_width(Mantissa);
        int Binary = Width + Scale; // as frexp counts: Mantissa / 2^Width is in [0.5, 1)
        // What TFloat holds of it: all its digits when normal there, fewer
        // the further below its smallest normal exponent.
        int Keep = TLimits::digits - std::max(0, TLimits::min_exponent - Binary);
        if (Keep < Width) {
            Mantissa = ShiftRounded(Mantissa, Width - Keep);
            Scale += Width - Keep;
        }
        // Exact from here: the integer fits TFloat's digits and the result
        // is one of its values, or beyond its largest.
        Magnitude = std::ldexp(static_cast<TFloat>(Mantissa), Scale);
        if (std::isinf(Magnitude))
            return std::nullopt;
    }
    return Negative ? -Magnitude : Magnitude;
}

template <class TFloat>
TExtendedBytes EncodeExtendedFrom(TFloat Value)
{
    std::uint64_t Mantissa = 0;
    int Exponent = 0;
    if (std::isnan(Value)) {
        Exponent = SpecialExponent;
        Mantissa = QuietNaN;
    } else if (std::isinf(Value)) {
        Exponent = SpecialExponent;
        Mantissa = IntegerBit;
    } else if (Value != 0) {
        int Binary;
        TFloat Fraction = std::frexp(std::fabs(Value), &Binary); // |Value| = Fraction * 2^Binary, Fraction in [0.5, 1)
        int Biased = Binary - 1 + Bias;
        // A normal value keeps 64 bits; below the smallest exponent the
        // lowest bits fall off, as many as the exponent is short.
        int Keep = Biased > 0 ? 64 : MantissaBits + Biased;
        if (Keep >= 0) {
            TFloat Scaled = std::ldexp(Fraction, Keep); // exact, in [2^(Keep-1), 2^Keep)
            TFloat Whole = std::floor(Scaled);
            TFloat Rest = Scaled - Whole;
            Mantissa = static_cast<std::uint64_t>(Whole);
            if (Rest > TFloat(0.5) || (Rest == TFloat(0.5) && (Mantissa & 1) != 0)) {
                if (Mantissa == std::numeric_limits<std::uint64_t>::max()) {
                    Mantissa = IntegerBit; // carried into the next exponent
                    ++Biased;
                } else {
                    ++Mantissa;
                }
            }
        }
        if (Biased >= static_cast<int>(SpecialExponent))
            Mantissa = IntegerBit; // rounded past the largest: infinity
        // A denormal that rounded up to the integer bit is the smallest normal.
        Exponent = Biased > 0 ? std::min(Biased, static_cast<int>(SpecialExponent)) : (Mantissa & IntegerBit ? 1 : 0);
    }
    if (std::signbit(Value))
        Exponent |= 0x8000;
    TExtendedBytes Bytes{};
    for (std::size_t I = 0; I < 8; ++I)
        Bytes[I] = static_cast<std::uint8_t>(Mantissa >> (8 * I));
    Bytes[8] = static_cast<std::uint8_t>(Exponent);
    Bytes[9] = static_cast<std::uint8_t>(Exponent >> 8);
    return Bytes;
}

template std::optional<float> DecodeExtendedAs<float>(std::span<const std::uint8_t, 10>);
template std::optional<double> DecodeExtendedAs<double>(std::span<const std::uint8_t, 10>);
template std::optional<long double> DecodeExtendedAs<long double>(std::span<const std::uint8_t, 10>);
template TExtendedBytes EncodeExtendedFrom<float>(float);
template TExtendedBytes EncodeExtendedFrom<double>(double);
template TExtendedBytes EncodeExtendedFrom<long double>(long double);

std::optional<long double> DecodeExtended(std::span<const std::uint8_t, 10> Bytes)
{
    return DecodeExtendedAs<long double>(Bytes);
}

TExtendedBytes EncodeExtended(long double Value)
{
    return EncodeExtendedFrom(Value);
}

} // namespace Framework

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace Framework {

// The 10-byte x87 extended layout: 64-bit mantissa with an explicit integer
// bit, then sign and 15-bit exponent, little-endian. Taken apart and put
// together by hand, so the stream reads the same wherever long double is
// not that type.
using TExtendedBytes = std::array<std::uint8_t, 10>;

// nullopt for infinities and NaNs, which no form value may hold, and for a
// value beyond the largest long double where that type is narrower. Bits a
// narrower long double lacks are rounded to nearest, ties to even.
std::optional<long double> DecodeExtended(std::span<const std::uint8_t, 10> Bytes);

// Value must be finite; bits beyond 64 (a wider long double) are rounded to
// nearest, ties to even.
TExtendedBytes EncodeExtended(long double Value);

// The same for any floating type; DecodeExtended and EncodeExtended are
// these with long double. Instantiated for float, double and long double.
template <class TFloat>
std::optional<TFloat> DecodeExtendedAs(std::span<const std::uint8_t, 10> Bytes);
template <class TFloat>
TExtendedBytes EncodeExtendedFrom(TFloat Value);

} // namespace Framework

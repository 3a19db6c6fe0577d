#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The 10-byte x87 extended layout: 64-bit mantissa with an explicit integer
// bit, then sign and 15-bit exponent, little-endian.
using TExtendedBytes = std::array<std::uint8_t, 10>;

// nullopt for infinities and NaNs, which no form value may hold.
std::optional<long double> DecodeExtended(std::span<const std::uint8_t, 10> Bytes);

// Value must be finite.
TExtendedBytes EncodeExtended(long double Value);

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Framework {

// One argument of Format: an integer for %d, a text for %s.
using TFormatArg = std::variant<std::int64_t, std::string_view>;

// printf-style formatting of the directives the program uses: %d (decimal,
// leading minus, no padding, no grouping), %s and %%. A directive without a
// matching argument, an argument of the wrong kind or an unknown directive
// raises EConvertError.
std::string Format(std::string_view Fmt, std::initializer_list<TFormatArg> Args);

std::string IntToStr(std::int64_t Value);

// Text between two Quote characters, nothing inside escaped.
std::string Enclosed(std::string_view Text, char Quote);

// Equal but for the case of ASCII letters, as names are compared throughout.
bool SameText(std::string_view A, std::string_view B);

// Value * Numerator / Denominator with a 64-bit intermediate, rounded to the
// nearest integer, halves away from zero. A zero denominator or a result
// outside 32 bits gives -1.
std::int32_t MulDiv(std::int32_t Value, std::int32_t Numerator, std::int32_t Denominator);

// Sums and differences of 32-bit coordinates (a form's bounds, a window's
// frame) held to the 32-bit range instead of overflowing: a stored form may
// hold any 32-bit value, and it stays usable.
std::int32_t SaturatedAdd(std::int32_t A, std::int32_t B);
std::int32_t SaturatedSub(std::int32_t A, std::int32_t B);

} // namespace Framework

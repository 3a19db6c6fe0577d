/*
 * Text and integer helpers that keep no state between calls. Format and Enclosed build a new
 * string, and Format goes through IntToStr for its integers. The arithmetic works in 64 bits and
 * then narrows: the sums clamp to the 32-bit range, while MulDiv answers -1.
 */
#include "framework/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "framework/Exception.h"

namespace Framework {

std::string IntToStr(std::int64_t Value)
{
    // The longest value takes 20 characters, a minus and 19 digits, so the conversion cannot run
    // out of room. to_chars writes no terminating zero, hence the string is made from the range.
    char Buffer[24];
    auto [End, Error] = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, End);
}

// Appended piece by piece: GCC 12 warns of an overlap (-Wrestrict) that
// cannot happen in a literal + std::string concatenation it inlines.
std::string Enclosed(std::string_view Text, char Quote)
{
    std::string Result;
    Result.reserve(Text.size() + 2);
    Result += Quote;
    Result += Text;
    Result += Quote;
    return Result;
}

bool SameText(std::string_view A, std::string_view B)
{
    // Bytes outside A to Z, those of UTF-8 sequences included, must match exactly.
    auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
    return std::ranges::equal(A, B, {}, Lower, Lower);
}

std::string Format(std::string_view Fmt, std::initializer_list<TFormatArg> Args)
{
    std::string Result;
    Result.reserve(Fmt.size() + 16);
    auto Next = Args.begin();
    for (std::size_t I = 0; I < Fmt.size(); ++I) {
        if (Fmt[I] != '%') {
            Result += Fmt[I];
            continue;
        }
        // Steps onto the directive letter; a format such as "50%" has none.
        if (++I == Fmt.size())
            throw EConvertError("Format '" + std::string(Fmt) + "' ends in '%'");
        char Directive = Fmt[I];
        if (Directive == '%') {
            Result += '%';
            continue;
        }
        // Checked after "%%", which takes no argument. Arguments left over at the end are ignored.
        if (Next == Args.end())
            throw EConvertError("Format '" + std::string(Fmt) + "' has too few arguments");
        const TFormatArg& Arg = *Next++;
        if (Directive == 'd' && std::holds_alternative<std::int64_t>(Arg))
            Result += IntToStr(std::get<std::int64_t>(Arg));
        else if (Directive == 's' && std::holds_alternative<std::string_view>(Arg))
            Result += std::get<std::string_view>(Arg);
        else
            throw EConvertError("Format '" + std::string(Fmt) + "' invalid or incompatible with argument");
    }
    return Result;
}

namespace {

std::int32_t Saturated(std::int64_t Value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, INT32_MIN, INT32_MAX));
}

} // namespace

std::int32_t SaturatedAdd(std::int32_t A, std::int32_t B)
{
    // Widened before adding, so the sum itself cannot overflow: INT32_MAX + 1 is formed exactly
    // and then clamped back to INT32_MAX.
    return Saturated(std::int64_t{A} + B);
}

std::int32_t SaturatedSub(std::int32_t A, std::int32_t B)
{
    return Saturated(std::int64_t{A} - B);
}

std::int32_t MulDiv(std::int32_t Value, std::int32_t Numerator, std::int32_t Denominator)
{
    if (Denominator == 0)
        return -1;
    std::int64_t Product = std::int64_t{Value} * Numerator;
    // Adding half the divisor to the magnitude rounds halves away from zero once the sign is put
    // back: for -7 * 1 / 2, (7 + 1) / 2 is 4, giving -4.
    std::int64_t Half = std::llabs(Denominator) / 2;
    bool Negative = (Product < 0) != (Denominator < 0);
    std::int64_t Quotient = (std::llabs(Product) + Half) / std::llabs(Denominator);
    // Signed before the range test: INT32_MIN has no positive counterpart.
    std::int64_t Result = Negative ? -Quotient : Quotient;
    // A true quotient of -1 looks the same to the caller as this failure.
    if (Result < INT32_MIN || Result > INT32_MAX)
        return -1;
    return static_cast<std::int32_t>(Result);
}

} // namespace Framework

/*
 * Converts Windows-1252 and UTF-16LE bytes to UTF-8 and checks existing UTF-8. Both converters
 * build their output through AppendUtf8, while FindInvalidUtf8 steps through a text with
 * DecodeUtf8, whose zero length marks a malformed sequence.
 */
#include "framework/streaming/TextEncoding.h"

#include <array>

namespace Framework {

namespace {

// Indexed by Byte - 0x80, for bytes 0x80 to 0x9F only; the other bytes equal their code points.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

} // namespace

// Does not check CodePoint, so callers must pass no surrogates and nothing above 0x10FFFF. 0x20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& Out, char32_t CodePoint)
{
    auto Put = [&Out](unsigned Value) { Out += static_cast<char>(Value); };
    if (CodePoint < 0x80) {
        Put(CodePoint);
    } else if (CodePoint < 0x800) {
        Put(0xC0 | (CodePoint >> 6));
        Put(0x80 | (CodePoint & 0x3F));
    } else if (CodePoint < 0x10000) {
        Put(0xE0 | (CodePoint >> 12));
        Put(0x80 | ((CodePoint >> 6) & 0x3F));
        Put(0x80 | (CodePoint & 0x3F));
    } else {
        Put(0xF0 | (CodePoint >> 18));
        Put(0x80 | ((CodePoint >> 12) & 0x3F));
        Put(0x80 | ((CodePoint >> 6) & 0x3F));
        Put(0x80 | (CodePoint & 0x3F));
    }
}

std::string Windows1252ToUtf8(std::span<const std::uint8_t> Bytes)
{
    std::string Result;
    Result.reserve(Bytes.size());
    for (std::uint8_t Byte : Bytes) {
        if (Byte >= 0x80 && Byte < 0xA0)
            AppendUtf8(Result, Windows1252High[Byte - 0x80]);
        else
            AppendUtf8(Result, Byte);
    }
    return Result;
}

// Pos must be less than Text.size(), since the lead byte is read without a check.
TUtf8Char DecodeUtf8(std::string_view Text, std::size_t Pos)
{
    auto At = [&Text](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    unsigned char Lead = At(Pos);
    if (Lead < 0x80)
        return {Lead, 1};
    std::size_t Length;
    char32_t CodePoint;
    char32_t Least;
    // C0 and C1 could only start overlong forms, and F5 and above would exceed 0x10FFFF, so none
    // of them is accepted as a lead.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        CodePoint = Lead & 0x1F;
        Least = 0x80;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        CodePoint = Lead & 0x0F;
        Least = 0x800;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        CodePoint = Lead & 0x07;
        Least = 0x10000;
    } else {
        return {};
    }
    if (Text.size() - Pos < Length)
        return {};
    for (std::size_t I = 1; I < Length; ++I) {
        if (!IsContinuation(At(Pos + I)))
            return {};
        CodePoint = (CodePoint << 6) | (At(Pos + I) & 0x3F);
    }
    // Least catches overlong forms: E0 80 80 decodes to 0, below 0x800. The last test catches
    // surrogates such as ED A0 80, which is 0xD800.
    if (CodePoint < Least || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
        return {};
    return {CodePoint, Length};
}

std::size_t FindInvalidUtf8(std::string_view Text)
{
    for (std::size_t Pos = 0; Pos < Text.size();) {
        std::size_t Length = DecodeUtf8(Text, Pos).Length;
        if (Length == 0)
            return Pos;
        Pos += Length;
    }
    return std::string_view::npos;
}

bool Utf16LeToUtf8(std::span<const std::uint8_t> Bytes, std::string& Out, std::size_t& BadUnit)
{
    std::size_t Units = Bytes.size() / 2;
    auto Unit = [&Bytes](std::size_t I) -> char32_t { return Bytes[2 * I] | (Bytes[2 * I + 1] << 8); };
    Out.clear();
    Out.reserve(Bytes.size());
    for (std::size_t I = 0; I < Units; ++I) {
        char32_t First = Unit(I);
        if (First < 0xD800 || First > 0xDFFF) {
            AppendUtf8(Out, First);
            continue;
        }
        // At the last unit 0 stands in for the missing partner; it fails the low surrogate test
        // below, so nothing is read past the end.
        char32_t Second = I + 1 < Units ? Unit(I + 1) : 0;
        if (First > 0xDBFF || Second < 0xDC00 || Second > 0xDFFF) {
            // Counts 16-bit units, not bytes, and is set only on failure; Out then holds the text
            // before it.
            BadUnit = I;
            return false;
        }
        AppendUtf8(Out, 0x10000 + ((First - 0xD800) << 10) + (Second - 0xDC00));
        ++I;
    }
    return true;
}

} // namespace Framework

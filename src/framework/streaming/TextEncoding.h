#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Framework {

// Conversions between the encodings a form stream may carry and the UTF-8
// the tree keeps.

void AppendUtf8(std::string& Out, char32_t CodePoint);

// 8-bit text as Windows-1252; its five unassigned bytes map to the C1
// controls of the same number, so every byte sequence converts.
std::string Windows1252ToUtf8(std::span<const std::uint8_t> Bytes);

// One code point of UTF-8 text. Length is 0 when the bytes at the position
// are not a valid, shortest-form encoding of a scalar value.
struct TUtf8Char {
    char32_t CodePoint = 0;
    std::size_t Length = 0;
};
TUtf8Char DecodeUtf8(std::string_view Text, std::size_t Pos);

// The offset of the first byte that is not valid UTF-8, or npos.
std::size_t FindInvalidUtf8(std::string_view Text);

// UTF-16LE to UTF-8. On a lone surrogate returns false and sets BadUnit to
// its index in code units.
bool Utf16LeToUtf8(std::span<const std::uint8_t> Bytes, std::string& Out, std::size_t& BadUnit);

} // namespace Framework

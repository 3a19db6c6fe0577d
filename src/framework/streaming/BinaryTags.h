#pragma once

#include <cstdint>

namespace Framework {

// Value tags of the binary form stream.
enum class TValueTag : std::uint8_t {
    Null = 0,
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12,
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18,
    Int64 = 19,
    Utf8String = 20,
};

// The high nibble that marks an object's prefix byte, and its flags.
inline constexpr std::uint8_t PrefixMark = 0xF0;
inline constexpr std::uint8_t PrefixInherited = 0x01;
inline constexpr std::uint8_t PrefixChildPos = 0x02;
inline constexpr std::uint8_t PrefixInline = 0x04;

} // namespace Framework

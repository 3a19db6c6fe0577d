#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The icon file as this program writes and reads it, in one place: the
// drawing tool, the decoder and the tests' icon builder all follow it. All
// numbers are little-endian.
//
//   directory   reserved 0 (2), type 1 (2), picture count (2)
//   entries     one of EntrySize bytes per picture, see PutEntry
//   pictures    each a bitmap info header, a palette, the colour rows, then
//               the mask rows; both sets of rows bottom-up, each row padded
//               to whole 32-bit words
namespace Framework::IconLayout {

inline constexpr std::size_t DirectorySize = 6;
inline constexpr std::size_t EntrySize = 16;
inline constexpr std::uint32_t InfoHeaderSize = 40;
inline constexpr std::size_t PaletteEntrySize = 4; // blue, green, red, unused
// A side of 256 is written as 0 in the directory's one byte.
inline constexpr int LargestSide = 256;

constexpr std::size_t RowStride(std::size_t Width, unsigned Bits)
{
    return (Width * Bits + 31) / 32 * 4;
}

constexpr std::size_t MaskStride(std::size_t Width)
{
    return RowStride(Width, 1);
}

// What the directory entry and the bitmap header say of one picture.
struct TPictureHead {
    int Width = 0;
    int Height = 0;
    unsigned Bits = 0;
    unsigned UsedColors = 0; // 0: every colour the bits can name
};

constexpr std::size_t PixelBytes(const TPictureHead& Head)
{
    const auto Width = static_cast<std::size_t>(Head.Width);
    return (RowStride(Width, Head.Bits) + MaskStride(Width)) * static_cast<std::size_t>(Head.Height);
}

inline void PutLe(std::vector<std::uint8_t>& Out, std::uint32_t Value, int Bytes)
{
    for (int I = 0; I < Bytes; ++I)
        Out.push_back(static_cast<std::uint8_t>(Value >> (8 * I)));
}

inline void PutDirectory(std::vector<std::uint8_t>& Out, std::size_t Count)
{
    PutLe(Out, 0, 2);
    PutLe(Out, 1, 2);
    PutLe(Out, static_cast<std::uint32_t>(Count), 2);
}

// Width, height, colour count (0 from 8 bits up), reserved, planes, bits,
// the picture's bytes and where in the file it starts.
inline void PutEntry(std::vector<std::uint8_t>& Out, const TPictureHead& Head, std::uint32_t Bytes,
                     std::uint32_t Offset)
{
    Out.push_back(static_cast<std::uint8_t>(Head.Width));
    Out.push_back(static_cast<std::uint8_t>(Head.Height));
    Out.push_back(static_cast<std::uint8_t>(Head.Bits >= 8 ? 0 : 1u << Head.Bits));
    Out.push_back(0);
    PutLe(Out, 1, 2);
    PutLe(Out, Head.Bits, 2);
    PutLe(Out, Bytes, 4);
    PutLe(Out, Offset, 4);
}

// The bitmap header counts the colour and mask rows together, hence twice
// the height; no compression.
inline void PutInfoHeader(std::vector<std::uint8_t>& Out, const TPictureHead& Head)
{
    PutLe(Out, InfoHeaderSize, 4);
    PutLe(Out, static_cast<std::uint32_t>(Head.Width), 4);
    PutLe(Out, static_cast<std::uint32_t>(2 * Head.Height), 4);
    PutLe(Out, 1, 2);
    PutLe(Out, Head.Bits, 2);
    PutLe(Out, 0, 4);
    PutLe(Out, static_cast<std::uint32_t>(PixelBytes(Head)), 4);
    PutLe(Out, 0, 4);
    PutLe(Out, 0, 4);
    PutLe(Out, Head.UsedColors, 4);
    PutLe(Out, 0, 4);
}

inline void PutPaletteColor(std::vector<std::uint8_t>& Out, std::uint32_t Rgb)
{
    Out.push_back(static_cast<std::uint8_t>(Rgb));
    Out.push_back(static_cast<std::uint8_t>(Rgb >> 8));
    Out.push_back(static_cast<std::uint8_t>(Rgb >> 16));
    Out.push_back(0);
}

} // namespace Framework::IconLayout

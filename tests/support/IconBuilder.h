#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/IconLayout.h"

namespace Framework {

// Icon files made to order for the tests: bitmaps with a palette and an
// AND mask, laid out as an icon editor writes them.
struct TIconSpec {
    int Width = 32;
    int Height = 32;
    unsigned Bits = 4;
    // 0: every colour the bits can name.
    unsigned UsedColors = 0;
    // Palette entry of the pixel at X, Y (rows top to bottom), and whether the mask leaves it out.
    std::function<unsigned(int X, int Y)> Index = [](int X, int Y) { return static_cast<unsigned>(X + Y); };
    std::function<bool(int X, int Y)> Masked = [](int X, int Y) { return (X * 7 + Y * 3) % 5 == 0; };
};

inline IconLayout::TPictureHead Head(const TIconSpec& Spec)
{
    return {Spec.Width, Spec.Height, Spec.Bits, Spec.UsedColors};
}

// Palette entry I is a colour of its own: red I*37, green I*11, blue 255-I.
inline std::vector<std::uint8_t> IconBitmap(const TIconSpec& Spec)
{
    using namespace IconLayout;
    const unsigned Colors = Spec.UsedColors ? Spec.UsedColors : 1u << Spec.Bits;
    const std::size_t ColorStride = RowStride(static_cast<std::size_t>(Spec.Width), Spec.Bits);
    const std::size_t MaskRowStride = MaskStride(static_cast<std::size_t>(Spec.Width));
    std::vector<std::uint8_t> Out;
    PutInfoHeader(Out, Head(Spec));
    for (unsigned I = 0; I < Colors; ++I)
        PutPaletteColor(Out, (I * 37 & 0xFF) << 16 | (I * 11 & 0xFF) << 8 | (255 - I));
    for (int Y = Spec.Height - 1; Y >= 0; --Y) {
        std::vector<std::uint8_t> Row(ColorStride);
        for (int X = 0; X < Spec.Width; ++X) {
            const std::size_t Bit = static_cast<std::size_t>(X) * Spec.Bits;
            const unsigned Index = Spec.Index(X, Y) % Colors;
            Row[Bit / 8] |= static_cast<std::uint8_t>(Index << (8 - Spec.Bits - Bit % 8));
        }
        Out.insert(Out.end(), Row.begin(), Row.end());
    }
    for (int Y = Spec.Height - 1; Y >= 0; --Y) {
        std::vector<std::uint8_t> Row(MaskRowStride);
        for (int X = 0; X < Spec.Width; ++X)
            if (Spec.Masked(X, Y))
                Row[static_cast<std::size_t>(X) / 8] |= static_cast<std::uint8_t>(0x80 >> (X % 8));
        Out.insert(Out.end(), Row.begin(), Row.end());
    }
    return Out;
}

// An icon file of the given bitmaps, in that order.
inline std::vector<std::uint8_t> IconFile(const std::vector<std::vector<std::uint8_t>>& Bitmaps,
                                          const std::vector<TIconSpec>& Specs)
{
    using namespace IconLayout;
    std::vector<std::uint8_t> Out;
    PutDirectory(Out, Bitmaps.size());
    auto Offset = static_cast<std::uint32_t>(DirectorySize + EntrySize * Bitmaps.size());
    for (std::size_t I = 0; I < Bitmaps.size(); ++I) {
        PutEntry(Out, Head(Specs[I]), static_cast<std::uint32_t>(Bitmaps[I].size()), Offset);
        Offset += static_cast<std::uint32_t>(Bitmaps[I].size());
    }
    for (const auto& Bitmap : Bitmaps)
        Out.insert(Out.end(), Bitmap.begin(), Bitmap.end());
    return Out;
}

// A PNG picture's chunk; Declared, when set, is the length its header
// states in place of the data's own.
struct TPngChunk {
    std::string Type;
    std::vector<std::uint8_t> Data;
    std::optional<std::uint32_t> Declared;
};

inline void PutBe(std::vector<std::uint8_t>& Out, std::uint32_t Value)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        Out.push_back(static_cast<std::uint8_t>(Value >> Shift));
}

inline std::uint32_t Crc32(const std::uint8_t* Data, std::size_t Size)
{
    std::uint32_t Crc = 0xFFFFFFFFu;
    for (std::size_t I = 0; I < Size; ++I) {
        Crc ^= Data[I];
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = Crc >> 1 ^ (Crc & 1 ? 0xEDB88320u : 0);
    }
    return ~Crc;
}

// The chunks of a sound PNG picture of Width x Height opaque red pixels:
// header, image data (stored, not compressed), end.
inline std::vector<TPngChunk> PngChunks(std::uint32_t Width, std::uint32_t Height)
{
    std::vector<std::uint8_t> Header;
    PutBe(Header, Width);
    PutBe(Header, Height);
    Header.insert(Header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace

    std::vector<std::uint8_t> Rows;
    for (std::uint32_t Y = 0; Y < Height; ++Y) {
        Rows.push_back(0); // no filter
        for (std::uint32_t X = 0; X < Width; ++X)
            Rows.insert(Rows.end(), {255, 0, 0, 255});
    }
    std::uint32_t A = 1, B = 0;
    for (std::uint8_t Byte : Rows) {
        A = (A + Byte) % 65521;
        B = (B + A) % 65521;
    }
    const auto Length = static_cast<std::uint16_t>(Rows.size());
    std::vector<std::uint8_t> Zlib = {0x78, 0x01, 0x01};
    IconLayout::PutLe(Zlib, Length, 2);
    IconLayout::PutLe(Zlib, static_cast<std::uint16_t>(~Length), 2);
    Zlib.insert(Zlib.end(), Rows.begin(), Rows.end());
    PutBe(Zlib, B << 16 | A);
    return {{"IHDR", Header, {}}, {"IDAT", Zlib, {}}, {"IEND", {}, {}}};
}

inline std::vector<std::uint8_t> PngPicture(const std::vector<TPngChunk>& Chunks)
{
    std::vector<std::uint8_t> Out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const TPngChunk& Chunk : Chunks) {
        PutBe(Out, Chunk.Declared.value_or(static_cast<std::uint32_t>(Chunk.Data.size())));
        const std::size_t Typed = Out.size();
        Out.insert(Out.end(), Chunk.Type.begin(), Chunk.Type.end());
        Out.insert(Out.end(), Chunk.Data.begin(), Chunk.Data.end());
        PutBe(Out, Crc32(Out.data() + Typed, Out.size() - Typed));
    }
    return Out;
}

inline std::vector<std::uint8_t> IconFile(const std::vector<TIconSpec>& Specs)
{
    std::vector<std::vector<std::uint8_t>> Bitmaps;
    for (const TIconSpec& Spec : Specs)
        Bitmaps.push_back(IconBitmap(Spec));
    return IconFile(Bitmaps, Specs);
}

// A damaged icon of 134 bytes: one PNG picture whose text chunk, after the
// header, declares 0x7FFFFF00 bytes and holds 67.
inline std::vector<std::uint8_t> IconWithAVastPngChunk()
{
    std::vector<TPngChunk> Chunks = PngChunks(1, 1);
    Chunks.resize(1);
    Chunks.push_back({"tEXt", std::vector<std::uint8_t>(67, 'x'), 0x7FFFFF00});
    const TIconSpec Spec{.Width = 1, .Height = 1, .Bits = 32};
    std::vector<std::uint8_t> Png = PngPicture(Chunks);
    return IconFile({Png}, {Spec});
}

} // namespace Framework

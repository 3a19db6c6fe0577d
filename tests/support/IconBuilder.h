#pragma once

#include <cstdint>
#include <functional>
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

inline std::vector<std::uint8_t> IconFile(const std::vector<TIconSpec>& Specs)
{
    std::vector<std::vector<std::uint8_t>> Bitmaps;
    for (const TIconSpec& Spec : Specs)
        Bitmaps.push_back(IconBitmap(Spec));
    return IconFile(Bitmaps, Specs);
}

} // namespace Framework

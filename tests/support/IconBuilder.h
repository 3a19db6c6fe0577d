#pragma once

#include <cstdint>
#include <functional>
#include <vector>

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

inline void PutLe(std::vector<std::uint8_t>& Out, std::uint32_t Value, int Bytes)
{
    for (int I = 0; I < Bytes; ++I)
        Out.push_back(static_cast<std::uint8_t>(Value >> (8 * I)));
}

// Palette entry I is a colour of its own: red I*37, green I*11, blue 255-I.
inline std::vector<std::uint8_t> IconBitmap(const TIconSpec& Spec)
{
    const unsigned Colors = Spec.UsedColors ? Spec.UsedColors : 1u << Spec.Bits;
    const std::size_t ColorStride = (static_cast<std::size_t>(Spec.Width) * Spec.Bits + 31) / 32 * 4;
    const std::size_t MaskStride = (static_cast<std::size_t>(Spec.Width) + 31) / 32 * 4;
    std::vector<std::uint8_t> Out;
    PutLe(Out, 40, 4);
    PutLe(Out, static_cast<std::uint32_t>(Spec.Width), 4);
    PutLe(Out, static_cast<std::uint32_t>(2 * Spec.Height), 4);
    PutLe(Out, 1, 2);
    PutLe(Out, Spec.Bits, 2);
    PutLe(Out, 0, 4);
    PutLe(Out, static_cast<std::uint32_t>((ColorStride + MaskStride) * Spec.Height), 4);
    PutLe(Out, 0, 4);
    PutLe(Out, 0, 4);
    PutLe(Out, Spec.UsedColors, 4);
    PutLe(Out, 0, 4);
    for (unsigned I = 0; I < Colors; ++I) {
        Out.push_back(static_cast<std::uint8_t>(255 - I));
        Out.push_back(static_cast<std::uint8_t>(I * 11));
        Out.push_back(static_cast<std::uint8_t>(I * 37));
        Out.push_back(0);
    }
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
        std::vector<std::uint8_t> Row(MaskStride);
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
    std::vector<std::uint8_t> Out;
    PutLe(Out, 0, 2);
    PutLe(Out, 1, 2);
    PutLe(Out, static_cast<std::uint32_t>(Bitmaps.size()), 2);
    std::uint32_t Offset = static_cast<std::uint32_t>(6 + 16 * Bitmaps.size());
    for (std::size_t I = 0; I < Bitmaps.size(); ++I) {
        Out.push_back(static_cast<std::uint8_t>(Specs[I].Width));
        Out.push_back(static_cast<std::uint8_t>(Specs[I].Height));
        Out.push_back(static_cast<std::uint8_t>(Specs[I].Bits >= 8 ? 0 : 1u << Specs[I].Bits));
        Out.push_back(0);
        PutLe(Out, 1, 2);
        PutLe(Out, Specs[I].Bits, 2);
        PutLe(Out, static_cast<std::uint32_t>(Bitmaps[I].size()), 4);
        PutLe(Out, Offset, 4);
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

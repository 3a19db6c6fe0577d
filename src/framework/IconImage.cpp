#include "framework/IconImage.h"

#include <cstddef>

#include "framework/IconLayout.h"

namespace Framework {

namespace {

using namespace IconLayout;

class TReader {
public:
    explicit TReader(std::span<const std::uint8_t> Data) : FData(Data) {}

    bool Holds(std::size_t At, std::size_t Size) const { return At <= FData.size() && Size <= FData.size() - At; }
    std::uint32_t U8(std::size_t At) const { return FData[At]; }
    std::uint32_t U16(std::size_t At) const { return U8(At) | U8(At + 1) << 8; }
    std::uint32_t U32(std::size_t At) const { return U16(At) | U16(At + 2) << 16; }

private:
    std::span<const std::uint8_t> FData;
};

std::optional<TIconPicture> DecodePicture(const TReader& Data, std::size_t Entry)
{
    // The directory's sizes are the ones that count (0 stands for 256);
    // the bitmap's header must agree with them.
    const int Width = Data.U8(Entry) ? static_cast<int>(Data.U8(Entry)) : LargestSide;
    const int Height = Data.U8(Entry + 1) ? static_cast<int>(Data.U8(Entry + 1)) : LargestSide;
    const std::uint32_t Size = Data.U32(Entry + 8);
    const std::uint32_t Offset = Data.U32(Entry + 12);
    if (!Data.Holds(Offset, Size) || Size < InfoHeaderSize)
        return std::nullopt;

    const std::size_t Header = Offset;
    const std::uint32_t Bits = Data.U16(Header + 14);
    const std::uint32_t UsedColors = Data.U32(Header + 32);
    const bool Indexed = Bits == 1 || Bits == 4 || Bits == 8;
    if (Data.U32(Header) != InfoHeaderSize || Data.U32(Header + 4) != static_cast<std::uint32_t>(Width)
        || Data.U32(Header + 8) != 2 * static_cast<std::uint32_t>(Height) || Data.U16(Header + 12) != 1 || !Indexed
        || Data.U32(Header + 16) != 0 || UsedColors > (1u << Bits))
        return std::nullopt;

    const std::size_t Colors = UsedColors ? UsedColors : 1u << Bits;
    const std::size_t Palette = Header + InfoHeaderSize;
    const std::size_t ColorStride = RowStride(static_cast<std::size_t>(Width), Bits);
    const std::size_t MaskRowStride = MaskStride(static_cast<std::size_t>(Width));
    const std::size_t ColorRows = Palette + PaletteEntrySize * Colors;
    const std::size_t MaskRows = ColorRows + ColorStride * static_cast<std::size_t>(Height);
    const std::size_t End = MaskRows + MaskRowStride * static_cast<std::size_t>(Height);
    if (End - Offset > Size)
        return std::nullopt;

    TIconPicture Picture{Width, Height, std::vector<std::uint32_t>(static_cast<std::size_t>(Width) * Height)};
    // Both bitmaps run bottom-up.
    for (int Y = 0; Y < Height; ++Y) {
        const std::size_t Row = static_cast<std::size_t>(Height - 1 - Y);
        for (int X = 0; X < Width; ++X) {
            const std::size_t Bit = static_cast<std::size_t>(X) * Bits;
            const std::uint32_t Byte = Data.U8(ColorRows + Row * ColorStride + Bit / 8);
            const std::uint32_t Index = Byte >> (8 - Bits - Bit % 8) & ((1u << Bits) - 1);
            const bool Masked = Data.U8(MaskRows + Row * MaskRowStride + static_cast<std::size_t>(X) / 8) >> (7 - X % 8) & 1;
            if (Index >= Colors)
                return std::nullopt;
            // Palette entries are blue, green, red and a byte left unused.
            const std::size_t Color = Palette + PaletteEntrySize * Index;
            const std::uint32_t Rgb = Data.U8(Color + 2) << 16 | Data.U8(Color + 1) << 8 | Data.U8(Color);
            Picture.Pixels[static_cast<std::size_t>(Y) * Width + X] = Masked ? 0 : 0xFF000000u | Rgb;
        }
    }
    return Picture;
}

} // namespace

std::optional<std::vector<TIconPicture>> DecodeIconPictures(std::span<const std::uint8_t> Bytes)
{
    const TReader Data(Bytes);
    if (!Data.Holds(0, DirectorySize) || Data.U16(0) != 0 || Data.U16(2) != 1)
        return std::nullopt;
    const std::size_t Count = Data.U16(4);
    if (Count == 0 || !Data.Holds(DirectorySize, Count * EntrySize))
        return std::nullopt;
    std::vector<TIconPicture> Pictures;
    for (std::size_t I = 0; I < Count; ++I) {
        std::optional<TIconPicture> Picture = DecodePicture(Data, DirectorySize + I * EntrySize);
        if (!Picture)
            return std::nullopt;
        Pictures.push_back(std::move(*Picture));
    }
    return Pictures;
}

} // namespace Framework

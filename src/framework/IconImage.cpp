#include "framework/IconImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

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

constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t ChunkFrame = 12; // length, type, and the check after the data

std::uint32_t U32BigEndian(std::span<const std::uint8_t> Data, std::size_t At)
{
    return std::uint32_t{Data[At]} << 24 | std::uint32_t{Data[At + 1]} << 16 | std::uint32_t{Data[At + 2]} << 8 |
           Data[At + 3];
}

bool IsChunk(std::span<const std::uint8_t> Data, std::size_t At, std::string_view Type)
{
    return std::equal(Type.begin(), Type.end(), Data.begin() + static_cast<std::ptrdiff_t>(At + 4));
}

bool SideFits(std::uint32_t Side)
{
    return Side >= 1 && Side <= LargestSide;
}

// The header chunk comes first and names the picture's size; the end chunk
// ends the picture exactly at the end of its entry.
bool PngFits(std::span<const std::uint8_t> Png)
{
    std::size_t At = sizeof PngSignature;
    bool First = true;
    while (Png.size() - At >= ChunkFrame) {
        const std::uint32_t Length = U32BigEndian(Png, At);
        if (Length > Png.size() - At - ChunkFrame)
            return false;
        if (First && (!IsChunk(Png, At, "IHDR") || Length < 8 || !SideFits(U32BigEndian(Png, At + 8))
                      || !SideFits(U32BigEndian(Png, At + 12))))
            return false;
        First = false;
        const bool End = IsChunk(Png, At, "IEND");
        At += ChunkFrame + Length;
        if (End)
            return At == Png.size();
    }
    return false;
}

// A bitmap's header names its size too: both bitmaps, colour and mask, one
// above the other.
bool BitmapFits(std::span<const std::uint8_t> Bitmap)
{
    if (Bitmap.size() < InfoHeaderSize)
        return false;
    const TReader Header(Bitmap);
    const auto Height = static_cast<std::int32_t>(Header.U32(8));
    return SideFits(Header.U32(4)) && Height != INT32_MIN && SideFits(static_cast<std::uint32_t>(std::abs(Height) / 2));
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

bool IconFitsItsBytes(std::span<const std::uint8_t> Bytes)
{
    const TReader Data(Bytes);
    if (!Data.Holds(0, DirectorySize) || Data.U16(0) != 0 || Data.U16(2) != 1)
        return false;
    const std::size_t Count = Data.U16(4);
    if (Count == 0 || !Data.Holds(DirectorySize, Count * EntrySize))
        return false;
    for (std::size_t I = 0; I < Count; ++I) {
        const std::size_t Entry = DirectorySize + I * EntrySize;
        const std::uint32_t Size = Data.U32(Entry + 8);
        const std::uint32_t Offset = Data.U32(Entry + 12);
        if (!Data.Holds(Offset, Size))
            return false;
        const std::span<const std::uint8_t> Picture = Bytes.subspan(Offset, Size);
        const bool Png = Picture.size() >= sizeof PngSignature
                         && std::equal(std::begin(PngSignature), std::end(PngSignature), Picture.begin());
        if (!(Png ? PngFits(Picture) : BitmapFits(Picture)))
            return false;
    }
    return true;
}

} // namespace Framework

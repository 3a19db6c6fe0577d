/*
 * Reads icon data held in memory: a directory whose entries say where each picture lies.
 * DecodeIconPictures turns bitmaps of 1, 4 or 8 bits to a pixel into 32-bit pixels, and gives
 * nothing at all if one picture cannot be decoded. IconFitsItsBytes produces no pixels; it tests
 * that the pictures lie within the data and state acceptable sizes, and it admits PNG pictures as
 * well. Both go through TReader, whose number reads test no range, so Holds or a size test has to
 * come first.
 */
#include "framework/IconImage.h"

#include <algorithm>
#include <array>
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

    // Compares by subtraction because At + Size could wrap around. With 100 bytes, At 90 and Size
    // 20, the 20 exceeds the 10 left and the answer is false.
    bool Holds(std::size_t At, std::size_t Size) const { return At <= FData.size() && Size <= FData.size() - At; }
    std::uint32_t U8(std::size_t At) const { return FData[At]; }
    // Low byte first: 0x34 followed by 0x12 reads as 0x1234.
    std::uint32_t U16(std::size_t At) const { return U8(At) | U8(At + 1) << 8; }
    std::uint32_t U32(std::size_t At) const { return U16(At) | U16(At + 2) << 16; }
    // Where a run of bytes starts that Holds has found within the data.
    const std::uint8_t* At(std::size_t Offset) const { return FData.data() + Offset; }

private:
    std::span<const std::uint8_t> FData;
};

// One row of both bitmaps.
struct TRow {
    const std::uint8_t* Colors;
    const std::uint8_t* Mask;
    int Width;
};

// A row's pixels, with as many bits to a pixel as the bitmap has, known
// here so that each pixel costs a few instructions; false when a pixel
// names a colour past the palette.
template <unsigned Bits>
bool DecodeRow(const TRow& Row, const std::array<std::uint32_t, 256>& Opaque, std::size_t Colors, std::uint32_t* Out)
{
    constexpr unsigned IndexMask = (1u << Bits) - 1;
    const auto Width = static_cast<unsigned>(Row.Width);
    for (unsigned X = 0; X < Width; ++X) {
        // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 is shifted right by 4
        // and pixel 1 by 0, both from byte 0.
        const unsigned Bit = X * Bits;
        const unsigned Index = Row.Colors[Bit / 8] >> (8 - Bits - Bit % 8) & IndexMask;
        // Tested before the mask, so a bad index fails the row even where the pixel would be
        // transparent.
        if (Index >= Colors)
            return false;
        // The mask has one bit to a pixel at any colour depth; a set bit makes the pixel 0, fully
        // transparent.
        const bool Masked = Row.Mask[X / 8] >> (7 - X % 8) & 1;
        Out[X] = Masked ? 0 : Opaque[Index];
    }
    return true;
}

std::optional<TIconPicture> DecodePicture(const TReader& Data, std::size_t Entry)
{
    // The directory's sizes are the ones that count (0 stands for 256);
    // the bitmap's header must agree with them.
    const int Width = Data.U8(Entry) ? static_cast<int>(Data.U8(Entry)) : LargestSide;
    const int Height = Data.U8(Entry + 1) ? static_cast<int>(Data.U8(Entry + 1)) : LargestSide;
    const std::uint32_t Size = Data.U32(Entry + 8);
    const std::uint32_t Offset = Data.U32(Entry + 12);
    // A size of at least the header's lets the fields below be read without further tests.
    if (!Data.Holds(Offset, Size) || Size < InfoHeaderSize)
        return std::nullopt;

    const std::size_t Header = Offset;
    const std::uint32_t Bits = Data.U16(Header + 14);
    const std::uint32_t UsedColors = Data.U32(Header + 32);
    const bool Indexed = Bits == 1 || Bits == 4 || Bits == 8;
    // The header's height counts colour rows and mask rows together, so a picture 32 high must say
    // 64. A negative height, which marks top-down rows, fails this unsigned comparison. Compressed
    // bitmaps are refused by the zero asked for at offset 16.
    if (Data.U32(Header) != InfoHeaderSize || Data.U32(Header + 4) != static_cast<std::uint32_t>(Width)
        || Data.U32(Header + 8) != 2 * static_cast<std::uint32_t>(Height) || Data.U16(Header + 12) != 1 || !Indexed
        || Data.U32(Header + 16) != 0 || UsedColors > (1u << Bits))
        return std::nullopt;

    // Zero stands for a full palette: 16 colours at 4 bits, 256 at 8.
    const std::size_t Colors = UsedColors ? UsedColors : 1u << Bits;
    const std::size_t Palette = Header + InfoHeaderSize;
    const std::size_t ColorStride = RowStride(static_cast<std::size_t>(Width), Bits);
    const std::size_t MaskRowStride = MaskStride(static_cast<std::size_t>(Width));
    const std::size_t ColorRows = Palette + PaletteEntrySize * Colors;
    const std::size_t MaskRows = ColorRows + ColorStride * static_cast<std::size_t>(Height);
    const std::size_t End = MaskRows + MaskRowStride * static_cast<std::size_t>(Height);
    // Header, palette, colour rows and mask rows must all fit in the entry's size, which keeps the
    // palette and row reads below within the data. Bytes left over are accepted.
    if (End - Offset > Size)
        return std::nullopt;

    // Palette entries are blue, green, red and a byte left unused; each
    // colour is made once, not once for every pixel that shows it.
    std::array<std::uint32_t, 256> Opaque{};
    for (std::size_t I = 0; I < Colors; ++I) {
        const std::size_t Color = Palette + PaletteEntrySize * I;
        // Blue 0x10, green 0x20 and red 0x30 become 0xFF302010, with full opacity in the high
        // byte.
        Opaque[I] = 0xFF000000u | Data.U8(Color + 2) << 16 | Data.U8(Color + 1) << 8 | Data.U8(Color);
    }
    TIconPicture Picture{Width, Height, std::vector<std::uint32_t>(static_cast<std::size_t>(Width) * Height)};
    // Both bitmaps run bottom-up.
    for (int Y = 0; Y < Height; ++Y) {
        // In a picture 32 high, output row 0 comes from stored row 31.
        const std::size_t Row = static_cast<std::size_t>(Height - 1 - Y);
        const TRow Source{Data.At(ColorRows + Row * ColorStride), Data.At(MaskRows + Row * MaskRowStride), Width};
        std::uint32_t* Out = Picture.Pixels.data() + static_cast<std::size_t>(Y) * Width;
        // DecodeRow needs the depth at compile time. The header test has left 1, 4 and 8, so the
        // last branch is 8.
        const bool Decoded = Bits == 1   ? DecodeRow<1>(Source, Opaque, Colors, Out)
                             : Bits == 4 ? DecodeRow<4>(Source, Opaque, Colors, Out)
                                         : DecodeRow<8>(Source, Opaque, Colors, Out);
        if (!Decoded)
            return std::nullopt;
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

// The type follows the four length bytes. The caller must have made sure that a whole ChunkFrame
// remains at At.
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
    // Walks from chunk to chunk by their lengths, without verifying their checks. The caller has
    // matched the signature, so At starts within the data, and the length test keeps it there; the
    // subtraction therefore cannot wrap.
    while (Png.size() - At >= ChunkFrame) {
        const std::uint32_t Length = U32BigEndian(Png, At);
        if (Length > Png.size() - At - ChunkFrame)
            return false;
        // Width and height are the first eight data bytes, at At + 8 and At + 12. The length test
        // comes before they are read.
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
    // A negative height, for top-down rows, is accepted by its absolute value: -64 gives a side of
    // 32. INT32_MIN is ruled out first because it has no positive counterpart for std::abs to
    // return.
    return SideFits(Header.U32(4)) && Height != INT32_MIN && SideFits(static_cast<std::uint32_t>(std::abs(Height) / 2));
}

} // namespace

std::optional<std::vector<TIconPicture>> DecodeIconPictures(std::span<const std::uint8_t> Bytes)
{
    const TReader Data(Bytes);
    // The first word must be 0 and the second 1, the type number of icons; cursors carry 2.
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
    // Unlike DecodePicture, this does not compare the sides in the directory with those in the
    // picture's own header.
    for (std::size_t I = 0; I < Count; ++I) {
        const std::size_t Entry = DirectorySize + I * EntrySize;
        const std::uint32_t Size = Data.U32(Entry + 8);
        const std::uint32_t Offset = Data.U32(Entry + 12);
        if (!Data.Holds(Offset, Size))
            return false;
        const std::span<const std::uint8_t> Picture = Bytes.subspan(Offset, Size);
        // The size is tested first, so that std::equal does not read past a picture shorter than
        // the signature. Whatever lacks the signature is judged as a bitmap.
        const bool Png = Picture.size() >= sizeof PngSignature
                         && std::equal(std::begin(PngSignature), std::end(PngSignature), Picture.begin());
        if (!(Png ? PngFits(Picture) : BitmapFits(Picture)))
            return false;
    }
    return true;
}

} // namespace Framework

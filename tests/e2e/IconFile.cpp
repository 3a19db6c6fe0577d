/*
 * Loads the whole icon file and follows its own offsets from directory entry to image header,
 * palette, colour indexes and mask to build the pixels. Each read of those bytes goes through
 * LittleEndian, so a truncated file throws.
 */
#include "IconFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

std::uint32_t LittleEndian(const std::string& Bytes, std::size_t At, int Size)
{
    if (At + Size > Bytes.size())
        throw std::runtime_error("icon file cut short");
    std::uint32_t Value = 0;
    // Last byte first, so the first ends up lowest: 20 00 gives 0x0020, which is 32.
    for (int Byte = Size - 1; Byte >= 0; --Byte)
        Value = Value << 8 | static_cast<unsigned char>(Bytes[At + Byte]);
    return Value;
}

TIconImage IconFilePicture(const std::string& Ico)
{
    const std::size_t Image = LittleEndian(Ico, 18, 4);
    const int Side = static_cast<int>(LittleEndian(Ico, Image + 4, 4));
    if (LittleEndian(Ico, 4, 2) != 1 || Side != 32 || LittleEndian(Ico, Image + 14, 2) != 4)
        throw std::runtime_error("not the one 32x32 16-colour image expected");
    const std::size_t Palette = Image + LittleEndian(Ico, Image, 4);
    const std::size_t Colours = Palette + 16 * 4;
    // Four bits a pixel: 32 * 32 / 2 = 512 bytes of indexes come before the mask.
    const std::size_t Mask = Colours + Side * Side / 2;
    TIconImage Picture{Side, Side, {}};
    // Both bitmaps run bottom-up; a mask row takes four bytes.
    for (int Y = Side - 1; Y >= 0; --Y)
        for (int X = 0; X < Side; ++X) {
            const std::uint32_t Pair = LittleEndian(Ico, Colours + Y * Side / 2 + X / 2, 1);
            // The left pixel of each pair is the high half: X = 5 takes the low four bits of byte
            // 2.
            const std::uint32_t Index = X % 2 ? Pair & 0xF : Pair >> 4;
            const bool Clear = LittleEndian(Ico, Mask + Y * 4 + X / 8, 1) >> (7 - X % 8) & 1;
            // Palette entries are stored blue, green, red, spare, so the little-endian read is
            // already 0xRRGGBB once the spare byte is masked off.
            Picture.Argb.push_back(Clear ? 0 : 0xFF000000 | (LittleEndian(Ico, Palette + Index * 4, 4) & 0xFFFFFF));
        }
    return Picture;
}

} // namespace

TIconImage ProgramIconPicture()
{
    std::ifstream In(ROWMIRROR_APP_ICON, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot read " ROWMIRROR_APP_ICON);
    return IconFilePicture(std::string(std::istreambuf_iterator<char>(In), {}));
}

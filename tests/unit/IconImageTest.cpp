/*
 * Checks the icon decoder and the size check that stands before a fuller reader, on icon files
 * built in memory. Specs go through IconFile to give bytes; the decoder's pixels are then compared
 * with Expected, which works out the same colours from the spec alone. The refusal tests start
 * from a file built the same way and overwrite a field with Patch or cut the bytes short, so one
 * departure at a time is tested. The last test does likewise with PNG chunks and asks only whether
 * the declared sizes fit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "IconBuilder.h"
#include "framework/IconImage.h"

using namespace Framework;

namespace {

// The pixel the decoder should give, as alpha, red, green and blue from the top byte down. Palette
// entry 7, for example, has red 7 * 37 = 259, cut to 3, green 77 and blue 248, so it reads
// 0xFF034DF8.
std::uint32_t Expected(const TIconSpec& Spec, int X, int Y)
{
    // A masked pixel is zero in full, colour as well as alpha, so a decoder that only cleared the
    // alpha would fail.
    if (Spec.Masked(X, Y))
        return 0;
    // No UsedColors means a full palette: 16 entries at 4 bits, 256 at 8.
    const unsigned Colors = Spec.UsedColors ? Spec.UsedColors : 1u << Spec.Bits;
    const unsigned I = Spec.Index(X, Y) % Colors;
    return 0xFF000000u | (I * 37 & 0xFF) << 16 | (I * 11 & 0xFF) << 8 | (255 - I);
}

// An ASSERT here leaves only this helper, so the calling loop still goes on to its next picture.
void ExpectPicture(const TIconPicture& Picture, const TIconSpec& Spec)
{
    ASSERT_EQ(Picture.Width, Spec.Width);
    ASSERT_EQ(Picture.Height, Spec.Height);
    // Must hold before the loop below, which indexes Pixels without a bounds check.
    ASSERT_EQ(Picture.Pixels.size(), static_cast<std::size_t>(Spec.Width) * Spec.Height);
    for (int Y = 0; Y < Spec.Height; ++Y)
        for (int X = 0; X < Spec.Width; ++X)
            ASSERT_EQ(Picture.Pixels[static_cast<std::size_t>(Y) * Spec.Width + X], Expected(Spec, X, Y))
                << "at " << X << "," << Y;
}

// Writes the low Size bytes of Value, lowest first, as icon files store numbers: 0x474E5089 over
// four bytes becomes 89 50 4E 47, the start of a PNG. Size must be at most 4, and a position past
// the end throws from at() instead of writing there.
void Patch(std::vector<std::uint8_t>& Bytes, std::size_t At, std::uint32_t Value, int Size)
{
    for (int I = 0; I < Size; ++I)
        Bytes.at(At + static_cast<std::size_t>(I)) = static_cast<std::uint8_t>(Value >> (8 * I));
}

// Where the first picture's bitmap header starts in a file of one picture.
constexpr std::size_t Header = 6 + 16;

} // namespace

TEST(IconPictures, DecodeEveryPictureOfEachDepth)
{
    // The results are compared by index, so the pictures must also come back in directory order. A
    // row of 5 pixels at 1 bit leaves 3 bits of its byte over, and one of 17 at 8 bits needs
    // padding to 20 bytes. A side of 256 does not fit the directory's single byte.
    const std::vector<TIconSpec> Specs = {
        {.Width = 32, .Height = 32, .Bits = 4},
        // Rows that do not fill their last byte or word.
        {.Width = 5, .Height = 3, .Bits = 1},
        {.Width = 17, .Height = 9, .Bits = 8},
        {.Width = 3, .Height = 2, .Bits = 4, .UsedColors = 7},
        {.Width = 256, .Height = 256, .Bits = 8},
        // Every pixel left out, and none.
        {.Width = 8, .Height = 8, .Bits = 4, .Masked = [](int, int) { return true; }},
        {.Width = 8, .Height = 8, .Bits = 1, .Masked = [](int, int) { return false; }},
    };
    const auto Pictures = DecodeIconPictures(IconFile(Specs));
    ASSERT_TRUE(Pictures);
    ASSERT_EQ(Pictures->size(), Specs.size());
    for (std::size_t I = 0; I < Specs.size(); ++I) {
        SCOPED_TRACE("picture " + std::to_string(I));
        ExpectPicture((*Pictures)[I], Specs[I]);
    }
}

TEST(IconPictures, AnythingElseIsLeftToAFullerReader)
{
    const TIconSpec Spec;
    struct TCase {
        const char* Name;
        std::size_t At;
        std::uint32_t Value;
        int Size;
    };
    // Offsets 0 to 5 lie in the file's own header, 6 to 21 in the single directory entry, and
    // those from Header on in the bitmap header. A bitmap's height counts the mask's rows too,
    // which is why it must be twice the directory's.
    const TCase Cases[] = {
        {"reserved word set", 0, 1, 2},
        {"a cursor, not an icon", 2, 2, 2},
        {"no pictures", 4, 0, 2},
        {"more pictures than the file holds", 4, 2, 2},
        {"directory width other than the bitmap's", 6, 16, 1},
        {"directory height other than the bitmap's", 7, 16, 1},
        {"picture size past the end", 6 + 8, 0xFFFFFFFF, 4},
        {"picture too small for its rows", 6 + 8, 200, 4},
        {"picture offset past the end", 6 + 12, 0xFFFFFFF0, 4},
        {"bitmap header of another size", Header, 108, 4},
        {"bitmap width other than the directory's", Header + 4, 33, 4},
        {"bitmap height not twice the directory's", Header + 8, 32, 4},
        {"bitmap height negative (top-down)", Header + 8, static_cast<std::uint32_t>(-64), 4},
        {"two planes", Header + 12, 2, 2},
        {"no bits", Header + 14, 0, 2},
        {"2 bits", Header + 14, 2, 2},
        {"16 bits", Header + 14, 16, 2},
        {"24 bits", Header + 14, 24, 2},
        {"32 bits", Header + 14, 32, 2},
        {"compressed", Header + 16, 2, 4},
        {"more colours than the bits can name", Header + 32, 17, 4},
        {"a PNG picture", Header, 0x474E5089, 4},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Built anew for each case, so that one case's damage does not hide whether the next is
        // noticed.
        std::vector<std::uint8_t> Bytes = IconFile({Spec});
        Patch(Bytes, Case.At, Case.Value, Case.Size);
        EXPECT_FALSE(DecodeIconPictures(Bytes));
    }

    // A pixel naming a colour past those the palette holds.
    TIconSpec FewColors{.Width = 4, .Height = 4, .Bits = 4, .UsedColors = 3};
    std::vector<std::uint8_t> Bytes = IconFile({FewColors});
    // The first pixel byte, after the 40-byte header and three palette entries of 4 bytes. Its
    // high half now names colour 15, where the palette ends at 2.
    Bytes[Header + 40 + 3 * 4] = 0xF0;
    EXPECT_FALSE(DecodeIconPictures(Bytes));
}

TEST(IconPictures, AFileCutShortAnywhereGivesNothing)
{
    const std::vector<std::uint8_t> Bytes = IconFile({TIconSpec{}, TIconSpec{.Width = 16, .Height = 16, .Bits = 8}});
    // Without this the refusals below would prove nothing, as a file that never decodes passes
    // them all.
    ASSERT_TRUE(DecodeIconPictures(Bytes));
    // Starts at no bytes at all and stops one short of the whole. With two pictures, some cuts
    // leave the first one complete, and even then nothing may be returned.
    for (std::size_t Size = 0; Size < Bytes.size(); ++Size)
        EXPECT_FALSE(DecodeIconPictures(std::span(Bytes).first(Size))) << Size << " bytes";
}

namespace {

// Wraps PNG chunks in an icon of one picture. The spec says 1 by 1 whatever the chunks declare, so
// a PNG's size is judged by its own header. Trailing zero bytes are added before the icon is
// built, which puts them inside the picture.
std::vector<std::uint8_t> PngIcon(const std::vector<TPngChunk>& Chunks, std::size_t Trailing = 0)
{
    std::vector<std::uint8_t> Png = PngPicture(Chunks);
    Png.resize(Png.size() + Trailing);
    return IconFile({Png}, {TIconSpec{.Width = 1, .Height = 1, .Bits = 32}});
}

} // namespace

// A fuller reader allocates what an icon declares before it reads it, so an
// icon goes to one only when each declared size lies within the bytes.
TEST(IconPictures, AFullerReaderGetsOnlyWhatFitsTheBytes)
{
    // Hands Change a fresh 2 by 2 chunk list before it is turned into bytes. Setting the header's
    // first data byte to 0x80 alters the top byte of the big-endian width, making 2 into
    // 0x80000002.
    const auto Chunks = [](auto Change) {
        std::vector<TPngChunk> Chunks = PngChunks(2, 2);
        Change(Chunks);
        return Chunks;
    };
    // Only the depth is changed to 32 bits. DecodeIconPictures refuses that same patch above, yet
    // it is expected to fit here: the two functions answer different questions.
    std::vector<std::uint8_t> TrueColor = IconFile({TIconSpec{}});
    Patch(TrueColor, Header + 14, 32, 2);
    std::vector<std::uint8_t> WideBitmap = TrueColor;
    Patch(WideBitmap, Header + 4, 4096, 4);
    std::vector<std::uint8_t> ShortBitmap = TrueColor;
    // One byte less than the 40 a bitmap header takes.
    Patch(ShortBitmap, 6 + 8, 39, 4);
    std::vector<std::uint8_t> EntryPastTheEnd = PngIcon(PngChunks(2, 2));
    // The entry claims the whole file's length but starts 22 bytes in, so it ends 22 bytes past
    // the end.
    Patch(EntryPastTheEnd, 6 + 8, static_cast<std::uint32_t>(EntryPastTheEnd.size()), 4);

    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Icon;
        bool Fits;
    };
    const TCase Cases[] = {
        {"a sound PNG picture", PngIcon(PngChunks(2, 2)), true},
        {"a PNG picture of 256 a side", PngIcon(PngChunks(256, 256)), true},
        {"a 32-bit bitmap", TrueColor, true},
        {"the 134 bytes that declare 2 GB", IconWithAVastPngChunk(), false},
        {"a chunk longer than its entry", PngIcon(Chunks([](auto& C) { C[1].Declared = 1000; })), false},
        {"a PNG picture of 257 a side", PngIcon(PngChunks(257, 1)), false},
        {"a PNG picture of no height", PngIcon(PngChunks(1, 0)), false},
        {"a PNG picture of 2^31 a side", PngIcon(Chunks([](auto& C) { C[0].Data[0] = 0x80; })), false},
        {"no header chunk first", PngIcon(Chunks([](auto& C) { std::swap(C[0], C[1]); })), false},
        {"no end chunk", PngIcon(Chunks([](auto& C) { C.pop_back(); })), false},
        {"bytes after the end chunk", PngIcon(PngChunks(2, 2), 4), false},
        {"an entry past the end", EntryPastTheEnd, false},
        {"a bitmap 4096 wide", WideBitmap, false},
        {"a bitmap entry shorter than its header", ShortBitmap, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(IconFitsItsBytes(Case.Icon), Case.Fits);
    }
    // Keeps the size quoted in the case's name true if the builder changes.
    EXPECT_EQ(IconWithAVastPngChunk().size(), 134u);
}

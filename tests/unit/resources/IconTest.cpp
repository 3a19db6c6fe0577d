#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "IconBuilder.h"
#include "framework/LinkedResources.h"
#include "framework/Resources.h"
#include "platform/qt/QtIcon.h"

using namespace Framework;

// MAINICON is res/app.ico, drawn by makeicon and packed into this executable.

namespace {

std::span<const std::uint8_t> Icon()
{
    return FindLinkedResource("ICON", "MAINICON").value_or(std::span<const std::uint8_t>());
}

unsigned U16(std::span<const std::uint8_t> Bytes, std::size_t At)
{
    return Bytes[At] | (Bytes[At + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> Bytes, std::size_t At)
{
    return U16(Bytes, At) | (std::uint32_t{U16(Bytes, At + 2)} << 16);
}

QImage Decode(std::span<const std::uint8_t> Bytes, const char* Format)
{
    const QByteArray Data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
    return QImage::fromData(Data, Format).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(MainIcon, HoldsOne32x32ImageOf16Colours)
{
    const std::span<const std::uint8_t> Ico = Icon();
    ASSERT_GE(Ico.size(), 22u);
    EXPECT_EQ(U16(Ico, 0), 0u);
    EXPECT_EQ(U16(Ico, 2), 1u) << "type: icon";
    EXPECT_EQ(U16(Ico, 4), 1u) << "image count";

    EXPECT_EQ(Ico[6], 32) << "width";
    EXPECT_EQ(Ico[7], 32) << "height";
    EXPECT_EQ(Ico[8], 16) << "colour count";
    EXPECT_EQ(Ico[9], 0);
    EXPECT_EQ(U16(Ico, 10), 1u) << "planes";
    EXPECT_EQ(U16(Ico, 12), 4u) << "bits per pixel";

    // Header, 16-entry palette, 4-bit colour rows of 16 bytes, 1-bit mask rows of 4 bytes.
    constexpr std::uint32_t ImageSize = 40 + 16 * 4 + 32 * 16 + 32 * 4;
    const std::uint32_t Size = U32(Ico, 14);
    const std::uint32_t Offset = U32(Ico, 18);
    EXPECT_EQ(Size, ImageSize);
    EXPECT_EQ(Offset, 22u);
    ASSERT_EQ(Ico.size(), std::size_t{Offset} + Size);

    const std::span<const std::uint8_t> Bitmap = Ico.subspan(Offset);
    EXPECT_EQ(U32(Bitmap, 0), 40u) << "header size";
    EXPECT_EQ(U32(Bitmap, 4), 32u) << "width";
    EXPECT_EQ(U32(Bitmap, 8), 64u) << "height of colour and mask bitmaps together";
    EXPECT_EQ(U16(Bitmap, 12), 1u) << "planes";
    EXPECT_EQ(U16(Bitmap, 14), 4u) << "bits per pixel";
    EXPECT_EQ(U32(Bitmap, 16), 0u) << "uncompressed";
    EXPECT_EQ(U32(Bitmap, 20), ImageSize - 40 - 64) << "bitmap bytes";
    for (std::size_t Entry = 0; Entry < 16; ++Entry)
        EXPECT_EQ(Bitmap[40 + 4 * Entry + 3], 0) << "palette entry " << Entry;
}

TEST(MainIcon, QtDecodesTheMirroredTable)
{
    const QImage Image = Decode(Icon(), "ICO");
    ASSERT_FALSE(Image.isNull());
    EXPECT_EQ(Image.size(), QSize(32, 32));

    for (QPoint Corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(Image.pixel(Corner)), 0) << Corner.x() << "," << Corner.y();

    // The first row's bar is red and the last one's fuchsia, so the rows are
    // not upside down; and the right table is the left one reversed.
    EXPECT_EQ(Image.pixel(3, 6), qRgb(255, 0, 0));
    EXPECT_EQ(Image.pixel(3, 24), qRgb(255, 0, 255));
    EXPECT_EQ(Image.pixel(8, 24), qRgb(255, 255, 255));
    EXPECT_EQ(Image, Image.mirrored(true, false));
}

TEST(MainIcon, PngShowsTheSamePicture)
{
    const QImage Png = QImage(ROWMIRROR_APP_PNG).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(Png.isNull()) << ROWMIRROR_APP_PNG;
    EXPECT_EQ(Png, Decode(Icon(), "ICO"));
}

// The program decodes its kind of icon itself, without Qt's image plugins;
// the pictures are Qt's to the pixel, and so is the window's icon.
TEST(MainIcon, DecodedAsQtDecodesIt)
{
    const std::vector<QImage> Images = IconImages(Icon());
    ASSERT_EQ(Images.size(), 1u);
    EXPECT_EQ(Images[0].convertToFormat(QImage::Format_ARGB32), Decode(Icon(), "ICO"));

    const std::vector<TIconSpec> Specs = {
        {.Width = 5, .Height = 3, .Bits = 1},
        {.Width = 17, .Height = 9, .Bits = 8},
        {.Width = 3, .Height = 2, .Bits = 4, .UsedColors = 7},
        {.Width = 48, .Height = 48, .Bits = 8},
    };
    for (const TIconSpec& Spec : Specs) {
        const std::vector<std::uint8_t> File = IconFile({Spec});
        const std::vector<QImage> Ours = IconImages(File);
        ASSERT_EQ(Ours.size(), 1u);
        const QImage Qt = Decode(File, "ICO");
        ASSERT_FALSE(Qt.isNull());
        EXPECT_EQ(Ours[0].convertToFormat(QImage::Format_ARGB32), Qt) << Spec.Width << "x" << Spec.Height << ", "
                                                                         << Spec.Bits << " bits";
    }
}

// What the program's decoder leaves goes to Qt's, unless its declared
// sizes overrun its bytes: the damaged icon leaves the default one.
TEST(MainIcon, OtherIconsGoToQtOnlyWhenTheyFitTheirBytes)
{
    const std::vector<std::uint8_t> Png = PngPicture(PngChunks(2, 2));
    const std::vector<QImage> Sound = IconImages(IconFile({Png}, {TIconSpec{.Width = 2, .Height = 2, .Bits = 32}}));
    ASSERT_EQ(Sound.size(), 1u);
    EXPECT_EQ(Sound[0].size(), QSize(2, 2));
    EXPECT_EQ(Sound[0].pixel(1, 1), qRgb(255, 0, 0));

    EXPECT_TRUE(IconImages(IconWithAVastPngChunk()).empty());
}

// The desktop's sizes draw the same shapes: 32 is the icon's own pixels,
// the multiples of 32 are those pixels enlarged, and every size keeps the
// picture's mirror symmetry and transparent corners.
TEST(MainIcon, ThemeHoldsEverySizeOfTheSamePicture)
{
    const QImage Own = Decode(Icon(), "ICO");
    for (int Size : {ROWMIRROR_ICON_SIZES}) {
        SCOPED_TRACE(Size);
        const QString Path = QStringLiteral(ROWMIRROR_ICON_THEME "/%1x%1/apps/rowmirror.png").arg(Size);
        const QImage Png = QImage(Path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(Png.isNull()) << Path.toStdString();
        ASSERT_EQ(Png.size(), QSize(Size, Size));
        EXPECT_EQ(Png, Png.mirrored(true, false));
        for (QPoint Corner : {QPoint(0, 0), QPoint(Size - 1, 0), QPoint(0, Size - 1), QPoint(Size - 1, Size - 1)})
            EXPECT_EQ(qAlpha(Png.pixel(Corner)), 0) << Corner.x() << "," << Corner.y();
        if (Size % 32 == 0) {
            EXPECT_EQ(Png, Own.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
    }
}

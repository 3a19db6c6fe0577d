/*
 * Turns the bytes of an icon resource into one QImage per picture. DecodeIconPictures goes first
 * and its pixels are copied row by row; only when it returns nothing does Qt's ICO reader get the
 * data.
 */
#include "platform/qt/QtIcon.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstring>

#include "framework/IconImage.h"

namespace Framework {

namespace {

QImage ToQImage(const TIconPicture& Picture)
{
    // The pixels are already as this format holds them, 0xAARRGGBB; only
    // the image's rows may be longer.
    QImage Image(Picture.Width, Picture.Height, QImage::Format_ARGB32);
    const std::size_t RowBytes = static_cast<std::size_t>(Picture.Width) * sizeof(QRgb);
    // Source rows are packed Width pixels apart, so row Y starts at pixel Y * Width, while
    // scanLine allows for padding in the image.
    for (int Y = 0; Y < Picture.Height; ++Y)
        std::memcpy(Image.scanLine(Y), Picture.Pixels.data() + static_cast<std::size_t>(Y) * Picture.Width, RowBytes);
    return Image;
}

std::vector<QImage> ReadWithQt(std::span<const std::uint8_t> Data)
{
    // Wraps the bytes without copying them, so Data must stay valid until the reading below ends.
    QByteArray Bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(Data.data()), static_cast<qsizetype>(Data.size()));
    QBuffer Buffer(&Bytes);
    QImageReader Reader(&Buffer, "ICO");
    std::vector<QImage> Images;
    // A count of zero still gives one read; the first image needs no jump.
    const int Count = std::max(1, Reader.imageCount());
    for (int I = 0; I < Count && (I == 0 || Reader.jumpToImage(I)); ++I) {
        QImage Image = Reader.read();
        // A failed read ends the loop but keeps the images already read.
        if (Image.isNull())
            break;
        Images.push_back(std::move(Image));
    }
    return Images;
}

} // namespace

std::vector<QImage> IconImages(std::span<const std::uint8_t> Data)
{
    std::optional<std::vector<TIconPicture>> Pictures = DecodeIconPictures(Data);
    if (!Pictures)
        return IconFitsItsBytes(Data) ? ReadWithQt(Data) : std::vector<QImage>();
    std::vector<QImage> Images;
    for (const TIconPicture& Picture : *Pictures)
        Images.push_back(ToQImage(Picture));
    return Images;
}

} // namespace Framework

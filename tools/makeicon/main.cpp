// Draws the program icon: a four-row table beside its mirror image, each row
// reversed, with the mirror line between them. Writes a 32x32 16-colour .ico;
// on request the same picture as a PNG, and the picture at the sizes given
// for a desktop icon theme, as THEME_DIR/NxN/apps/rowmirror.png.

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "framework/IconLayout.h"

namespace {

constexpr int Side = 32;

// The standard 16-colour palette, as Windows orders it, in RGB.
constexpr std::array<std::uint32_t, 16> Palette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

enum TColor : std::uint8_t {
    Black = 0,
    Green = 2,
    Red = 9,
    Blue = 12,
    Fuchsia = 13,
    White = 15,
    Clear = 0xFF,
};

// A rectangle in the 32x32 grid, edges inclusive.
struct TRect {
    int Left, Top, Right, Bottom;
    TColor Color;
};

// The picture as rectangles painted in order, so that the 16-colour icon
// and every size of the desktop's icons draw the same shapes.
std::vector<TRect> DrawShapes()
{
    std::vector<TRect> Shapes;

    // The left table; its rows are 5 pixels high between black rules.
    constexpr int Left = 1, Right = 13, Top = 4, RowPitch = 6;
    constexpr std::array<int, 4> BarLengths = {9, 5, 7, 3};
    constexpr std::array<TColor, 4> BarColors = {Red, Green, Blue, Fuchsia};
    Shapes.push_back({Left, Top, Right, Top + 4 * RowPitch, Black});
    for (int Row = 0; Row < 4; ++Row) {
        int RowTop = Top + Row * RowPitch + 1;
        Shapes.push_back({Left + 1, RowTop, Right - 1, RowTop + 4, White});
        Shapes.push_back({Left + 2, RowTop + 1, Left + 1 + BarLengths[Row], RowTop + 3, BarColors[Row]});
    }

    // Half of the dashed mirror line: dashes of two pixels, one apart.
    for (int Y = 1; Y + 1 < Side - 1; Y += 3)
        Shapes.push_back({Side / 2 - 1, Y, Side / 2 - 1, Y + 1, Blue});

    const std::size_t Half = Shapes.size();
    for (std::size_t At = 0; At < Half; ++At) {
        const TRect Shape = Shapes[At];
        Shapes.push_back({Side - 1 - Shape.Right, Shape.Top, Side - 1 - Shape.Left, Shape.Bottom, Shape.Color});
    }
    return Shapes;
}

// Rows top to bottom, as drawn.
using TPicture = std::array<std::array<std::uint8_t, Side>, Side>;

TPicture DrawPicture()
{
    TPicture Picture;
    for (auto& Row : Picture)
        Row.fill(Clear);
    for (const TRect& Shape : DrawShapes())
        for (int Y = Shape.Top; Y <= Shape.Bottom; ++Y)
            for (int X = Shape.Left; X <= Shape.Right; ++X)
                Picture[Y][X] = Shape.Color;
    return Picture;
}

// The same shapes at another size, with edges that fall inside a pixel blended.
QImage DrawImage(int Size)
{
    QImage Image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.scale(double(Size) / Side, double(Size) / Side);
    for (const TRect& Shape : DrawShapes())
        Painter.fillRect(QRectF(Shape.Left, Shape.Top, Shape.Right - Shape.Left + 1, Shape.Bottom - Shape.Top + 1),
                         QColor::fromRgb(Palette[Shape.Color]));
    Painter.end();
    return Image.convertToFormat(QImage::Format_ARGB32);
}

std::vector<std::uint8_t> EncodeIco(const TPicture& Picture)
{
    using namespace Framework::IconLayout;
    constexpr TPictureHead Head{Side, Side, 4, Palette.size()};
    constexpr std::uint32_t ImageSize = InfoHeaderSize + PaletteEntrySize * Palette.size() + PixelBytes(Head);
    constexpr std::uint32_t ImageOffset = DirectorySize + EntrySize;

    std::vector<std::uint8_t> Out;
    Out.reserve(ImageOffset + ImageSize);
    PutDirectory(Out, 1);
    PutEntry(Out, Head, ImageSize, ImageOffset);
    PutInfoHeader(Out, Head);
    for (std::uint32_t Rgb : Palette)
        PutPaletteColor(Out, Rgb);

    // Clear pixels are black in the colour rows and set in the mask.
    for (int Y = Side - 1; Y >= 0; --Y) {
        std::size_t RowStart = Out.size();
        for (int X = 0; X < Side; X += 2) {
            auto Index = [&](int At) { return Picture[Y][At] == Clear ? 0u : Picture[Y][At]; };
            Out.push_back(static_cast<std::uint8_t>((Index(X) << 4) | Index(X + 1)));
        }
        Out.resize(RowStart + RowStride(Side, Head.Bits));
    }
    for (int Y = Side - 1; Y >= 0; --Y) {
        std::size_t RowStart = Out.size();
        for (int X = 0; X < Side; X += 8) {
            unsigned Bits = 0;
            for (int Bit = 0; Bit < 8; ++Bit)
                Bits = (Bits << 1) | (Picture[Y][X + Bit] == Clear ? 1u : 0u);
            Out.push_back(static_cast<std::uint8_t>(Bits));
        }
        Out.resize(RowStart + MaskStride(Side));
    }
    return Out;
}

bool WriteFile(const std::string& Path, std::span<const std::uint8_t> Bytes)
{
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    Out.close();
    return static_cast<bool>(Out);
}

// Decoding our own .ico with Qt, rather than drawing twice, keeps both files the same picture.
bool WritePng(const std::string& Path, std::span<const std::uint8_t> Ico)
{
    const QByteArray Bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(Ico.data()), static_cast<qsizetype>(Ico.size()));
    const QImage Image = QImage::fromData(Bytes, "ICO");
    if (Image.isNull()) {
        std::cerr << "makeicon: Qt could not read the icon (is its ICO image plugin installed?)\n";
        return false;
    }
    if (!Image.save(QString::fromStdString(Path), "PNG")) {
        std::cerr << "makeicon: cannot write " << Path << '\n';
        return false;
    }
    return true;
}

bool WriteTheme(const QString& Theme, std::span<char*> Sizes)
{
    for (const char* SizeText : Sizes) {
        const int Size = QString::fromLatin1(SizeText).toInt();
        if (Size < 1 || Size > 1024) {
            std::cerr << "makeicon: not an icon size: " << SizeText << '\n';
            return false;
        }
        const QString Folder = QStringLiteral("%1/%2x%2/apps").arg(Theme).arg(Size);
        const QString Path = Folder + QStringLiteral("/rowmirror.png");
        if (!QDir().mkpath(Folder) || !DrawImage(Size).save(Path, "PNG")) {
            std::cerr << "makeicon: cannot write " << Path.toStdString() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc < 2 || Argc == 4) {
        std::cerr << "usage: makeicon ICO_OUT [PNG_OUT [THEME_DIR SIZE...]]\n";
        return 2;
    }
    const std::vector<std::uint8_t> Ico = EncodeIco(DrawPicture());
    if (!WriteFile(Argv[1], Ico)) {
        std::cerr << "makeicon: cannot write " << Argv[1] << '\n';
        return 1;
    }
    if (Argc >= 3 && !WritePng(Argv[2], Ico))
        return 1;
    if (Argc > 4 && !WriteTheme(QString::fromLocal8Bit(Argv[3]), std::span(Argv + 4, Argc - 4)))
        return 1;
    return 0;
}

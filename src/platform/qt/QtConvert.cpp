#include "platform/qt/QtConvert.h"

namespace Framework {

QColor ToQColor(TColor Color)
{
    auto Value = static_cast<std::uint32_t>(Color);
    return QColor(static_cast<int>(Value & 0xFF), static_cast<int>((Value >> 8) & 0xFF),
                  static_cast<int>((Value >> 16) & 0xFF));
}

QFont ToQFont(const TFontData& Font)
{
    QFont Result(ToQString(Font.Name));
    // Negative heights are character heights, the pixel size Qt means;
    // positive ones include the internal leading, which Qt cannot ask for.
    int Pixels = Font.Height < 0 ? -Font.Height : Font.Height;
    if (Pixels > 0)
        Result.setPixelSize(Pixels);
    auto Has = [&](TFontStyle Style) { return (Font.Style & static_cast<TFontStyles>(Style)) != 0; };
    Result.setBold(Has(TFontStyle::fsBold));
    Result.setItalic(Has(TFontStyle::fsItalic));
    Result.setUnderline(Has(TFontStyle::fsUnderline));
    Result.setStrikeOut(Has(TFontStyle::fsStrikeOut));
    return Result;
}

QString ToQtLineBreaks(std::string_view Text)
{
    return ToQString(Text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace Framework

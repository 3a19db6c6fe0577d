#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

#include "framework/Graphics.h"

namespace Framework {

inline QString ToQString(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

inline std::string ToStdString(const QString& Text)
{
    return Text.toStdString();
}

// An exact colour; system colours are the theme's (QtControlColors.h).
QColor ToQColor(TColor Color);
QFont ToQFont(const TFontData& Font);

// Line breaks: CR LF on the framework's side, LF inside Qt's text widgets.
QString ToQtLineBreaks(std::string_view Text);

} // namespace Framework

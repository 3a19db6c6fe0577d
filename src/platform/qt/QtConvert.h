#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <optional>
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

// The palette role a system colour stands for, when it is one.
std::optional<QPalette::ColorRole> SystemColorRole(TColor Color);
QColor ToQColor(TColor Color, const QPalette& Palette);
QFont ToQFont(const TFontData& Font);

// Line breaks: CR LF on the framework's side, LF inside Qt's text widgets.
QString ToQtLineBreaks(std::string_view Text);

} // namespace Framework

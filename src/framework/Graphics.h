#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/SetIfChanged.h"

namespace Framework {

// A colour: 0x00BBGGRR for an exact colour, or a system colour with the high
// byte 0xFF and the system colour's index in the low byte.
enum class TColor : std::int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clNavy = 0x800000,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clBlue = 0xFF0000,
    clYellow = 0x00FFFF,
    clWhite = 0xFFFFFF,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clWindowText = static_cast<std::int32_t>(0xFF000008),
    clWindow = static_cast<std::int32_t>(0xFF000005),
    clBtnFace = static_cast<std::int32_t>(0xFF00000F),
    clBtnText = static_cast<std::int32_t>(0xFF000012),
    clHighlight = static_cast<std::int32_t>(0xFF00000D),
    clHighlightText = static_cast<std::int32_t>(0xFF00000E),
};

constexpr bool IsSystemColor(TColor Color) { return (static_cast<std::uint32_t>(Color) & 0xFF000000u) == 0xFF000000u; }

std::optional<TColor> IdentToColor(std::string_view Ident);
std::optional<std::string_view> ColorToIdent(TColor Color);

// Character sets by their conventional numbers.
std::optional<std::uint8_t> IdentToCharset(std::string_view Ident);
std::optional<std::string_view> CharsetToIdent(std::uint8_t Charset);
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

enum class TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t; // a set of TFontStyle bits

std::optional<TFontStyle> IdentToFontStyle(std::string_view Ident);
std::string_view FontStyleToIdent(TFontStyle Style);

// The plain values of a font; what a native control is given.
struct TFontData {
    std::uint8_t Charset = DEFAULT_CHARSET;
    TColor Color = TColor::clWindowText;
    // Negative: the character height in pixels; positive: the cell height.
    int Height = -11;
    std::string Name = "MS Sans Serif";
    TFontStyles Style = 0;
    bool operator==(const TFontData&) const = default;
};

// A font owned by a control; OnChange tells the owner to pass it on.
class TFont {
public:
    const TFontData& Data() const { return FData; }
    void Assign(const TFontData& Data);

    int Height() const { return FData.Height; }
    void SetHeight(int Value) { Change(&TFontData::Height, Value); }
    void SetName(std::string_view Value) { Change(&TFontData::Name, std::string(Value)); }
    void SetColor(TColor Value) { Change(&TFontData::Color, Value); }
    void SetCharset(std::uint8_t Value) { Change(&TFontData::Charset, Value); }
    void SetStyle(TFontStyles Value) { Change(&TFontData::Style, Value); }

    std::function<void()> OnChange;

private:
    template <class V>
    void Change(V TFontData::*Member, V Value)
    {
        if (SetIfChanged(FData.*Member, std::move(Value)) && OnChange)
            OnChange();
    }

    TFontData FData;
};

} // namespace Framework

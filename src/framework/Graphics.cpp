/*
 * Translates colours, character sets and font styles to and from their identifiers, with one
 * constant table serving both directions of each, and reports changes of a whole font. What a
 * table lacks comes back as an empty optional, except in FontStyleToIdent, which expects a known
 * style.
 */
#include "framework/Graphics.h"

#include "framework/NameTable.h"

namespace Framework {

namespace {

using enum TColor;
constexpr TNameTable<TColor, 17> ColorNames{{
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clNavy", clNavy},
    {"clRed", clRed}, {"clLime", clLime}, {"clBlue", clBlue}, {"clYellow", clYellow},
    {"clWhite", clWhite}, {"clGray", clGray}, {"clSilver", clSilver},
    {"clWindowText", clWindowText}, {"clWindow", clWindow}, {"clBtnFace", clBtnFace},
    {"clBtnText", clBtnText}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
}};

constexpr TNameTable<std::uint8_t, 6> CharsetNames{{
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2},
    {"EASTEUROPE_CHARSET", 238}, {"RUSSIAN_CHARSET", 204}, {"OEM_CHARSET", 255},
}};

using enum TFontStyle;
constexpr TNameTable<TFontStyle, 4> FontStyleNames{{
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut},
}};

} // namespace

std::optional<TColor> IdentToColor(std::string_view Ident)
{
    return ValueNamed(ColorNames, Ident);
}

std::optional<std::string_view> ColorToIdent(TColor Color)
{
    return NameOf(ColorNames, Color);
}

std::optional<std::uint8_t> IdentToCharset(std::string_view Ident)
{
    return ValueNamed(CharsetNames, Ident);
}

std::optional<std::string_view> CharsetToIdent(std::uint8_t Charset)
{
    return NameOf(CharsetNames, Charset);
}

std::optional<TFontStyle> IdentToFontStyle(std::string_view Ident)
{
    return ValueNamed(FontStyleNames, Ident);
}

// Style must be a single named bit: a combination such as 3, bold with italic, has no entry to
// dereference.
std::string_view FontStyleToIdent(TFontStyle Style)
{
    return *NameOf(FontStyleNames, Style);
}

// Replaces all values with a single OnChange, and with none when they are equal. The data is
// stored first, so the handler already reads the new font.
void TFont::Assign(const TFontData& Data)
{
    if (FData == Data)
        return;
    FData = Data;
    if (OnChange)
        OnChange();
}

} // namespace Framework

/*
 * Translates the colour, character set and font style names used in form definitions into values
 * by searching fixed tables. A name that is not in its table gives an empty optional, which leaves
 * the error message to the caller. TFont::Assign replaces a font's data as a whole and reports
 * only real changes.
 */
#include "platform/Graphics.h"

#include <array>
#include <utility>

#include "platform/ClassInfo.h"

namespace {

template <class V, std::size_t N>
std::optional<V> Lookup(const std::array<std::pair<std::string_view, V>, N>& Table, std::string_view Ident)
{
    for (const auto& [Name, Value] : Table)
        if (SameText(Name, Ident))
            return Value;
    return std::nullopt;
}

} // namespace

std::optional<TColor> IdentToColor(std::string_view Ident)
{
    using enum TColor;
    // The size must match the list: a larger one would silently add entries with empty names, and
    // a smaller one does not compile.
    static constexpr std::array<std::pair<std::string_view, TColor>, 17> Names{{
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clNavy", clNavy},
        {"clRed", clRed}, {"clLime", clLime}, {"clBlue", clBlue}, {"clYellow", clYellow},
        {"clWhite", clWhite}, {"clGray", clGray}, {"clSilver", clSilver},
        {"clWindowText", clWindowText}, {"clWindow", clWindow}, {"clBtnFace", clBtnFace},
        {"clBtnText", clBtnText}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
    }};
    return Lookup(Names, Ident);
}

std::optional<std::uint8_t> IdentToCharset(std::string_view Ident)
{
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 6> Names{{
        {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2},
        {"EASTEUROPE_CHARSET", 238}, {"RUSSIAN_CHARSET", 204}, {"OEM_CHARSET", 255},
    }};
    return Lookup(Names, Ident);
}

std::optional<TFontStyle> IdentToFontStyle(std::string_view Ident)
{
    using enum TFontStyle;
    static constexpr std::array<std::pair<std::string_view, TFontStyle>, 4> Names{{
        {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut},
    }};
    return Lookup(Names, Ident);
}

void TFont::Assign(const TFontData& Data)
{
    // Equal data raises no OnChange, so a control that takes over an identical parent font is not
    // told of a change.
    if (FData == Data)
        return;
    FData = Data;
    if (OnChange)
        OnChange();
}

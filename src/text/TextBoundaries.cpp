/*
 * Works out where the caret may stop, where words start and where a row may wrap, for each UTF-16
 * unit of a piece of text. TPlainBoundaries::Find does it from fixed character ranges alone,
 * joining surrogate pairs into one code point and keeping marks with the character before them.
 * FindEngineStops starts from an engine's stops instead, but runs the plain rules too and lets
 * them decide most row breaks. IsInsideCharacter answers for a single position, without a walk
 * over the text.
 */
#include "text/TextBoundaries.h"

#include <algorithm>
#include <iterator>

namespace Framework {

namespace {

// Both ends belong to the range. The table of these must stay in ascending order without overlaps,
// because IsExtending searches it by halves.
struct TRange {
    char32_t First;
    char32_t Last;
};

// The combining marks of the scripts in common use, the joiners, variation
// selectors and emoji modifiers.
constexpr TRange Extending[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903},
    {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0981, 0x0983},
    {0x09BC, 0x09BC}, {0x09BE, 0x09CD}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

bool IsHigh(wchar_t C)
{
    return C >= 0xD800 && C <= 0xDBFF;
}

bool IsLow(wchar_t C)
{
    return C >= 0xDC00 && C <= 0xDFFF;
}

bool IsWhite(char32_t C)
{
    // The no-break space parts words here, yet Find lets a row wrap only after a plain space, so
    // it still holds a row together.
    return C == L' ' || C == L'\t' || C == L'\r' || C == L'\n' || C == 0x3000 || C == 0x00A0;
}

// Scripts written without spaces, where each character is a word to the caret.
bool IsWordOfItsOwn(char32_t C)
{
    return (C >= 0x3040 && C <= 0x30FF) || (C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF)
        || (C >= 0xAC00 && C <= 0xD7A3) || (C >= 0xF900 && C <= 0xFAFF) || (C >= 0x20000 && C <= 0x3FFFF)
        || (C >= 0x3000 && C <= 0x303F) || (C >= 0xFF00 && C <= 0xFFEF);
}

// Ideographs, kana and Hangul syllables: a row may wrap on either side of one.
bool IsIdeographic(char32_t C)
{
    return (C >= 0x3041 && C <= 0x309F) || (C >= 0x30A0 && C <= 0x30FF) || (C >= 0x3400 && C <= 0x4DBF)
        || (C >= 0x4E00 && C <= 0x9FFF) || (C >= 0xAC00 && C <= 0xD7A3) || (C >= 0xF900 && C <= 0xFAFF)
        || (C >= 0x20000 && C <= 0x3FFFF);
}

// Scripts whose words run together, which only a dictionary can break.
bool IsWrittenWithoutSpaces(wchar_t C)
{
    // Single units are enough: these ranges all lie below the surrogates or above them, so half of
    // a pair never matches.
    return (C >= 0x0E00 && C <= 0x0EFF) || (C >= 0x1000 && C <= 0x109F) || (C >= 0x1780 && C <= 0x17FF)
        || (C >= 0x19E0 && C <= 0x19FF) || (C >= 0xA9E0 && C <= 0xA9FF) || (C >= 0xAA60 && C <= 0xAA7F);
}

// Closing punctuation, small kana and iteration marks, which never start a row.
bool NeverStartsARow(char32_t C)
{
    // Some of these, such as 0x30FC, also count as ideographic, which would allow a break before
    // them; Find asks here to forbid it.
    switch (C) {
    case 0x3001: case 0x3002: case 0x3005: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
    case 0x3015: case 0x3017: case 0x3019: case 0x301B: case 0x301E: case 0x301F: case 0x309B: case 0x309C:
    case 0x309D: case 0x309E: case 0x30A0: case 0x30FB: case 0x30FC: case 0x30FD: case 0x30FE: case 0xFF01:
    case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D: case 0xFF5D:
        return true;
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7:
    case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
        return true;
    default:
        return false;
    }
}

// Opening punctuation, which never ends a row.
bool NeverEndsARow(char32_t C)
{
    switch (C) {
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3016: case 0x3018:
    case 0x301A: case 0x301D: case 0xFF08: case 0xFF3B: case 0xFF5B:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsExtending(char32_t C)
{
    // Finds the first range that starts past C; only the one before it can hold C. For 0x05BE that
    // is 0x0591 to 0x05BD, which ends too early, so the answer is false. Below 0x0300 there is no
    // range before, and std::prev must not be reached.
    const auto* Found = std::upper_bound(std::begin(Extending), std::end(Extending), C,
                                         [](char32_t Value, const TRange& Range) { return Value < Range.First; });
    return Found != std::begin(Extending) && C <= std::prev(Found)->Last;
}

bool IsInsideCharacter(std::wstring_view Text, std::size_t Position)
{
    // The start and the end of the text are never inside a character, and this also keeps both
    // lookups below in range.
    if (Position == 0 || Position >= Text.size())
        return false;
    if (IsHigh(Text[Position - 1]) && IsLow(Text[Position]))
        return true;
    char32_t C = static_cast<char32_t>(Text[Position]);
    // A mark may itself be a pair: 0xD83C 0xDFFD gives 0x10000 + 0xF000 + 0x3FD = 0x1F3FD, an
    // emoji modifier, so the position before it is inside a character. A high surrogate without
    // its low one is tested as it stands.
    if (IsHigh(Text[Position]) && Position + 1 < Text.size() && IsLow(Text[Position + 1]))
        C = 0x10000 + ((C - 0xD800) << 10) + (static_cast<char32_t>(Text[Position + 1]) - 0xDC00);
    return IsExtending(C);
}

void TPlainBoundaries::Find(std::wstring_view Piece, std::vector<TStop>& Out) const
{
    Out.assign(Piece.size(), TStop{});
    char32_t Before = 0;
    bool First = true;
    for (std::size_t I = 0; I < Piece.size();) {
        char32_t C = static_cast<char32_t>(Piece[I]);
        std::size_t Length = 1;
        if (IsHigh(Piece[I]) && I + 1 < Piece.size() && IsLow(Piece[I + 1])) {
            C = 0x10000 + ((C - 0xD800) << 10) + (static_cast<char32_t>(Piece[I + 1]) - 0xDC00);
            Length = 2;
        }
        // The caret must not stop between the two halves of a pair.
        for (std::size_t K = I + 1; K < I + Length; ++K)
            Out[K].Caret = false;
        // A mark at the very start has nothing to join, so it is treated as a character of its
        // own.
        if (!First && IsExtending(C)) {
            Out[I].Caret = false;
        } else {
            // In "a", 0x4E00, "b" all three start a word: the ideograph for itself, and "b"
            // because it follows one. In "ab" only "a" does.
            Out[I].Word = !IsWhite(C) && (First || IsWhite(Before) || IsWordOfItsOwn(C) || IsWordOfItsOwn(Before));
            // Between 0x4E00 and 0x3002 there is no break, as the full stop may not start a row;
            // between 0x300C and 0x4E00 there is none either, as the opening bracket may not end
            // one.
            Out[I].Break = !First
                && (Before == L' '
                    || ((IsIdeographic(Before) || IsIdeographic(C)) && !IsWhite(C) && !NeverStartsARow(C)
                        && !NeverEndsARow(Before)));
            // Marks leave Before alone, so the next character is judged against the base character
            // and not against its accent.
            Before = C;
        }
        // CR LF is one step.
        if (C == L'\n' && I > 0 && Piece[I - 1] == L'\r')
            Out[I].Caret = false;
        First = false;
        I += Length;
    }
}

// Engine needs an entry for each unit of Piece, in the same order, as both are read by one index.
void FindEngineStops(std::wstring_view Piece, std::span<const TEngineStop> Engine,
                     std::vector<TTextBoundaries::TStop>& Out)
{
    std::vector<TTextBoundaries::TStop> Plain;
    TPlainBoundaries().Find(Piece, Plain);
    Out.resize(Piece.size());
    for (std::size_t I = 0; I < Piece.size(); ++I) {
        Out[I].Caret = Engine[I].CharStop;
        // A soft break counts as a word start too, which gives the caret words in scripts without
        // spaces. The piece's first unit starts one even when it is white.
        Out[I].Word = Engine[I].WordStop || Engine[I].SoftBreak || I == 0;
        const bool InsideWords = I > 0 && IsWrittenWithoutSpaces(Piece[I - 1]) && IsWrittenWithoutSpaces(Piece[I]);
        // The engine's soft breaks add row breaks only between two units of scripts without
        // spaces, and not before a mark; elsewhere the plain rules alone decide. Either way the
        // engine must let the caret stop there, so no row starts inside a cluster.
        Out[I].Break = Out[I].Caret && (Plain[I].Break || (InsideWords && Engine[I].SoftBreak && Plain[I].Caret));
    }
}

} // namespace Framework

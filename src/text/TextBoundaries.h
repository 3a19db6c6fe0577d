#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Framework {

// Where a caret may stand and where words start in a piece of text, as a
// shaping engine finds them. The model asks about pieces around the
// caret, never a whole long line at once.
class TTextBoundaries {
public:
    struct TStop {
        // A caret may stand before this UTF-16 unit: not inside a surrogate pair or a cluster.
        bool Caret = true;
        // A word starts at this unit.
        bool Word = false;
        // A row may wrap before this unit.
        bool Break = false;
    };

    virtual ~TTextBoundaries() = default;
    // One stop for each unit of Piece; Out is resized to fit.
    virtual void Find(std::wstring_view Piece, std::vector<TStop>& Out) const = 0;
};

// The rules that need no shaping engine: a caret never stands inside a
// surrogate pair or before a combining mark; words start after white space,
// and each ideograph, kana or Hangul syllable is a word of its own. A row
// may wrap after a space, and before or after an ideograph, kana or Hangul
// syllable, but not before closing punctuation or small kana, nor after
// opening punctuation.
class TPlainBoundaries final : public TTextBoundaries {
public:
    void Find(std::wstring_view Piece, std::vector<TStop>& Out) const override;
};

// What a shaping engine says of one unit, as Uniscribe's logical attributes do.
struct TEngineStop {
    bool CharStop = true;
    bool WordStop = false;
    bool SoftBreak = false;
};

// The stops of Piece from a shaping engine's, one for each unit: its caret
// and word stops (where it may break a row, a word starts too: between
// ideographs it marks no word). A row wraps where the plain rules let it,
// at the engine's caret stops; and inside the scripts written without
// spaces between words (Thai, Lao, Khmer, Myanmar), where those rules find
// no break, where the engine may break a row, never inside a character.
void FindEngineStops(std::wstring_view Piece, std::span<const TEngineStop> Engine,
                     std::vector<TTextBoundaries::TStop>& Out);

// Whether C extends the character before it (combining marks, joiners,
// variation selectors), so no caret stands before it.
bool IsExtending(char32_t C);

// Whether Position falls inside a character by the plain rules: between
// the halves of a surrogate pair or before a combining mark.
bool IsInsideCharacter(std::wstring_view Text, std::size_t Position);

} // namespace Framework

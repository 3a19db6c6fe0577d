#pragma once

#include <cstddef>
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

// Whether C extends the character before it (combining marks, joiners,
// variation selectors), so no caret stands before it.
bool IsExtending(char32_t C);

// Whether Position falls inside a character by the plain rules: between
// the halves of a surrogate pair or before a combining mark.
bool IsInsideCharacter(std::wstring_view Text, std::size_t Position);

} // namespace Framework

#pragma once

#include "text/TextBoundaries.h"

namespace Framework {

// Caret and word stops from Uniscribe's logical attributes (ScriptBreak),
// as the system's EDIT finds them; the plain rules where Uniscribe cannot
// be loaded or fails on a piece.
class TUniscribeBoundaries final : public TTextBoundaries {
public:
    void Find(std::wstring_view Piece, std::vector<TStop>& Out) const override;

private:
    TPlainBoundaries FPlain;
};

} // namespace Framework

#include "text/WrappedRows.h"

#include <algorithm>

#include "text/LineBreaks.h"
#include "text/TextBoundaries.h"

namespace Framework {

namespace {

const TPlainBoundaries PlainBoundaries;

} // namespace

std::size_t TWrappedRows::WrapRow(std::wstring_view Text, std::size_t Start, int Width, const TWidthOf& WidthOf,
                                  std::size_t& End)
{
    std::size_t Position = Start;
    int Used = 0;
    while (Position < Text.size() && !StartsLineBreak(Text[Position])) {
        const wchar_t C = Text[Position];
        const int Next = Used + WidthOf(C);
        // Spaces at the end of a row hang past its edge, as in the system's box.
        if (Next > Width && C != L' ' && Position > Start)
            break;
        Used = Next;
        ++Position;
    }
    // The row ends at Ended: the text's end, a line break, or a wrap.
    auto EndRowAt = [&](std::size_t Ended) {
        End = Ended;
        if (Ended == Text.size())
            return NoRow;
        return Ended + LineBreakLength(Text, Ended);
    };
    if (Position == Text.size() || StartsLineBreak(Text[Position]))
        return EndRowAt(Position);
    // Whether the row may wrap before Position depends on a unit past it;
    // no further, so that an edit there leaves this row as it was.
    std::size_t PieceEnd = std::min(Position + 2, Text.size());
    for (std::size_t At = Position; At < PieceEnd; ++At) {
        if (StartsLineBreak(Text[At]))
            PieceEnd = At;
    }
    const TTextBoundaries& Boundaries = FBoundaries ? *FBoundaries : PlainBoundaries;
    Boundaries.Find(Text.substr(Start, PieceEnd - Start), FStops);
    for (std::size_t At = Position; At > Start; --At) {
        if (FStops[At - Start].Break) {
            End = At;
            return At;
        }
    }
    // Not between the halves of a pair or before a combining mark;
    // a character wider than the row has the row to itself.
    while (Position > Start + 1 && IsInsideCharacter(Text, Position))
        --Position;
    while (IsInsideCharacter(Text, Position))
        ++Position;
    return EndRowAt(Position);
}

void TWrappedRows::Wrap(std::wstring_view Text, int Width, const TWidthOf& WidthOf)
{
    FStarts.clear();
    FEnds.clear();
    std::size_t Start = 0;
    while (Start != NoRow) {
        std::size_t End = 0;
        const std::size_t Next = WrapRow(Text, Start, Width, WidthOf, End);
        FStarts.push_back(Start);
        FEnds.push_back(End);
        Start = Next;
    }
}

TWrappedRows::TRowChange TWrappedRows::Rewrap(std::wstring_view Text, std::size_t From, std::size_t Removed,
                                              std::size_t Inserted, int Width, const TWidthOf& WidthOf)
{
    const std::size_t OldCount = Count();
    if (OldCount == 0) {
        Wrap(Text, Width, WidthOf);
        return {0, Count(), true};
    }
    // A row's end depends on the text up to a character or two past it,
    // which may lie two rows down: three rows back are untouched.
    const std::size_t Edited = RowOf(From);
    const std::size_t First = Edited >= 3 ? Edited - 3 : 0;
    std::vector<std::size_t> Starts;
    std::vector<std::size_t> Ends;
    std::size_t Start = FStarts[First];
    // The first old row at or past the text after the edit, where the new rows may meet the old.
    std::size_t Old = First + 1;
    while (true) {
        std::size_t End = 0;
        const std::size_t Next = WrapRow(Text, Start, Width, WidthOf, End);
        Starts.push_back(Start);
        Ends.push_back(End);
        if (Next == NoRow) {
            Old = OldCount;
            break;
        }
        if (Next >= From + Inserted) {
            // The old rows go on from the same place in the same text: from here they stand, moved.
            const std::size_t Moved = Next - Inserted + Removed;
            while (Old < OldCount && FStarts[Old] < Moved)
                ++Old;
            if (Old < OldCount && FStarts[Old] == Moved)
                break;
        }
        Start = Next;
    }
    for (std::size_t Row = Old; Row < OldCount; ++Row) {
        FStarts[Row] = FStarts[Row] - Removed + Inserted;
        FEnds[Row] = FEnds[Row] - Removed + Inserted;
    }
    const std::size_t Taken = Old - First;
    const TRowChange Change{First, Starts.size(), Starts.size() != Taken};
    FStarts.erase(FStarts.begin() + static_cast<std::ptrdiff_t>(First),
                  FStarts.begin() + static_cast<std::ptrdiff_t>(Old));
    FEnds.erase(FEnds.begin() + static_cast<std::ptrdiff_t>(First), FEnds.begin() + static_cast<std::ptrdiff_t>(Old));
    FStarts.insert(FStarts.begin() + static_cast<std::ptrdiff_t>(First), Starts.begin(), Starts.end());
    FEnds.insert(FEnds.begin() + static_cast<std::ptrdiff_t>(First), Ends.begin(), Ends.end());
    return Change;
}

std::size_t TWrappedRows::RowOf(std::size_t Position) const
{
    auto Row = std::upper_bound(FStarts.begin(), FStarts.end(), Position);
    return Row == FStarts.begin() ? 0 : static_cast<std::size_t>(Row - FStarts.begin()) - 1;
}

std::size_t TWrappedRows::RowOfCaret(std::size_t Position, bool AtRowEnd) const
{
    const std::size_t Row = RowOf(Position);
    return AtRowEnd && Row > 0 && FStarts[Row] == Position && Wraps(Row - 1) ? Row - 1 : Row;
}

bool HasLineLongerThan(std::wstring_view Text, std::size_t Limit)
{
    std::size_t Run = 0;
    for (wchar_t C : Text) {
        Run = StartsLineBreak(C) ? 0 : Run + 1;
        if (Run > Limit)
            return true;
    }
    return false;
}

} // namespace Framework

#include "text/WrappedRows.h"

#include <algorithm>

#include "text/TextBoundaries.h"

namespace Framework {

namespace {

bool IsBreak(wchar_t C)
{
    return C == L'\r' || C == L'\n';
}

} // namespace

void TWrappedRows::Wrap(std::wstring_view Text, int Width, const TWidthOf& WidthOf)
{
    FStarts.clear();
    FEnds.clear();
    std::size_t Start = 0;
    while (true) {
        std::size_t Position = Start;
        int Used = 0;
        // Just past the last space in the row, where a word may start.
        std::size_t AfterSpace = Start;
        while (Position < Text.size() && !IsBreak(Text[Position])) {
            const wchar_t C = Text[Position];
            const int Next = Used + WidthOf(C);
            // Spaces at the end of a row hang past its edge, as in the system's box.
            if (Next > Width && C != L' ' && Position > Start)
                break;
            Used = Next;
            ++Position;
            if (C == L' ')
                AfterSpace = Position;
        }
        if (AfterSpace == Start) {
            // Not between the halves of a pair or before a combining mark;
            // a character wider than the row has the row to itself.
            while (Position > Start + 1 && IsInsideCharacter(Text, Position))
                --Position;
            while (IsInsideCharacter(Text, Position))
                ++Position;
        }
        FStarts.push_back(Start);
        if (Position == Text.size() || IsBreak(Text[Position])) {
            FEnds.push_back(Position);
            if (Position == Text.size())
                return;
            // CR LF is one line break; so are a lone CR and a lone LF.
            Start = Position + (Text.substr(Position, 2) == L"\r\n" ? 2 : 1);
            continue;
        }
        if (AfterSpace > Start)
            Position = AfterSpace;
        FEnds.push_back(Position);
        Start = Position;
    }
}

std::size_t TWrappedRows::RowOf(std::size_t Position) const
{
    auto Row = std::upper_bound(FStarts.begin(), FStarts.end(), Position);
    return Row == FStarts.begin() ? 0 : static_cast<std::size_t>(Row - FStarts.begin()) - 1;
}

bool HasLineLongerThan(std::wstring_view Text, std::size_t Limit)
{
    std::size_t Run = 0;
    for (wchar_t C : Text) {
        Run = IsBreak(C) ? 0 : Run + 1;
        if (Run > Limit)
            return true;
    }
    return false;
}

} // namespace Framework

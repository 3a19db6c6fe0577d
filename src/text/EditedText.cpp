/*
 * Holds a text in UTF-16 units with its caret, anchor and a single undo step, changes it, and
 * finds the places the caret can move to. SetText starts afresh; later changes go through Replace,
 * which also rewrites the undo record, the last change and both revision counters. Undo is itself
 * a Replace, so it leaves behind the record of its own reverse. The moves by character and word
 * change nothing: they rely on Scan, which asks the boundaries about one piece of text at a time
 * and lets Accepts judge each place.
 */
#include "text/EditedText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/LineBreaks.h"
#include "text/WrappedRows.h"

namespace Framework {

namespace {

bool IsWhite(wchar_t C)
{
    return C == L' ' || C == L'\t' || StartsLineBreak(C);
}

const TPlainBoundaries PlainBoundaries;

// How far the model reads around the units it asks about, and how many it asks about at once.
constexpr std::size_t Context = 32;
constexpr std::size_t Chunk = 128;

} // namespace

void TEditedText::SetText(std::wstring_view Text)
{
    FText.assign(Text);
    FCaret = FAnchor = 0;
    FCaretAtRowEnd = false;
    FUndo = {};
    FLastChange = {0, 0, FText.size()};
    ++FTextRevision;
    ++FRevision;
}

void TEditedText::Select(std::size_t Anchor, std::size_t Caret, bool AtRowEnd)
{
    FAnchor = std::min(Anchor, FText.size());
    FCaret = std::min(Caret, FText.size());
    FCaretAtRowEnd = AtRowEnd;
    // The text is as it was, so FTextRevision stays.
    ++FRevision;
}

// When nothing would be removed or inserted, returns false and leaves the undo record and
// revisions untouched. FLimit is not applied here: Fitting tells how much there is room for.
bool TEditedText::Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable)
{
    To = std::min(To, FText.size());
    From = std::min(From, To);
    if (From == To && With.empty())
        return false;
    if (!Undoable) {
        FUndo = {};
    } else {
        if (From != To) {
            const std::wstring_view Gone = std::wstring_view(FText).substr(From, To - From);
            // Delete in a row grows the undo to the right, Backspace to the left.
            const bool Grows = FUndo.Inserted == 0 && !FUndo.Removed.empty() && !FUndo.Closed;
            // In "abcd", Backspace at 4 records "d" at 3; the next removes 2 to 3, which ends at
            // that position, so the record becomes "cd" at 2. A repeated Delete starts at the same
            // position each time, as the text closes up.
            if (Grows && From == FUndo.Position) {
                FUndo.Removed.append(Gone);
            } else if (Grows && To == FUndo.Position) {
                FUndo.Removed.insert(0, Gone);
                FUndo.Position = From;
            } else {
                FUndo = {From, std::wstring(Gone), 0};
            }
        }
        // Typing "x" over the "b" of "abc" records "b" removed at 1, then one unit inserted; a "y"
        // typed at 2 makes it two, and one Undo puts "b" back for both.
        if (!With.empty()) {
            // What is typed where the last change ended undoes with it.
            if (!FUndo.Closed && From == FUndo.Position + FUndo.Inserted
                && (FUndo.Inserted > 0 || From == FUndo.Position))
                FUndo.Inserted += With.size();
            else
                FUndo = {From, {}, With.size()};
        }
    }
    // Gone is a view into FText, so the undo record must have its copy before this.
    FText.replace(From, To - From, With);
    FLastChange = {From, To - From, With.size()};
    ++FTextRevision;
    FCaret = FAnchor = From + With.size();
    FCaretAtRowEnd = false;
    ++FRevision;
    return true;
}

bool TEditedText::Undo()
{
    if (!CanUndo())
        return false;
    // Taken out first, because Replace writes a new FUndo while it still reads the removed text
    // passed to it.
    TUndo Done = std::move(FUndo);
    FUndo = {};
    Replace(Done.Position, Done.Position + Done.Inserted, Done.Removed, true);
    // Keeps later typing or deleting from growing this record.
    FUndo.Closed = true;
    // The other way round, so that undoing again redoes; what came back is selected.
    Select(Done.Position, Done.Position + Done.Removed.size());
    return true;
}

std::wstring_view TEditedText::Fitting(std::size_t From, std::size_t To, std::wstring_view With) const
{
    From = std::min(From, FText.size());
    To = std::clamp(To, From, FText.size());
    const std::size_t Kept = FText.size() - (To - From);
    // With 10 units, a limit of 12 and 2 to 5 replaced, 7 are kept and 5 fit. The comparison keeps
    // the unsigned subtraction from wrapping.
    return With.substr(0, Kept >= FLimit ? 0 : std::min(With.size(), FLimit - Kept));
}

bool TEditedText::MayHoldLineLongerThan(std::size_t Limit) const
{
    // The removed text counts too, as Undo can put it back.
    return HasLineLongerThan(FText, Limit) || HasLineLongerThan(FUndo.Removed, Limit);
}

bool TEditedText::Accepts(std::size_t Position, const TTextBoundaries::TStop& Stop, TScan Kind) const
{
    // Both ends of the text are always stops, and neither has a unit on each side to look at.
    if (Position == 0 || Position >= FText.size())
        return true;
    const wchar_t Before = FText[Position - 1];
    const wchar_t At = FText[Position];
    // Whatever the boundaries say (some split them), never inside a pair or a CR LF.
    if ((Before >= 0xD800 && Before <= 0xDBFF && At >= 0xDC00 && At <= 0xDFFF) || (Before == L'\r' && At == L'\n'))
        return false;
    switch (Kind) {
    case TScan::Caret:
        return Stop.Caret;
    // After white space a word starts, whatever the boundaries say.
    case TScan::Word:
        return Stop.Caret && (Stop.Word || IsWhite(Before)) && !IsWhite(At);
    case TScan::WordOrLineBreak:
        // Stops at a line's end as well, before its break.
        return StartsLineBreak(At) || (Stop.Caret && (Stop.Word || IsWhite(Before)) && !IsWhite(At));
    }
    return true;
}

std::size_t TEditedText::Scan(std::size_t Position, bool Forward, TScan Kind) const
{
    const TTextBoundaries& Boundaries = FBoundaries ? *FBoundaries : PlainBoundaries;
    std::vector<TTextBoundaries::TStop> Stops;
    const std::size_t Size = FText.size();
    std::size_t Next = Forward ? Position + 1 : Position;
    // Backward from 200 in a long text, the first round tests 199 down to 72 but passes 40 to 232
    // to the boundaries, so that places near the edges are judged with their surroundings. The
    // next round goes on from 72.
    while (Forward ? Next < Size : Next > 0) {
        const std::size_t From = Forward ? Next : (Next > Chunk ? Next - Chunk : 0);
        const std::size_t To = Forward ? std::min(Size, Next + Chunk) : Next;
        const std::size_t PieceStart = From > Context ? From - Context : 0;
        const std::size_t PieceEnd = std::min(Size, To + Context);
        Boundaries.Find(std::wstring_view(FText).substr(PieceStart, PieceEnd - PieceStart), Stops);
        if (Forward) {
            for (std::size_t At = From; At < To; ++At)
                if (Accepts(At, Stops[At - PieceStart], Kind))
                    return At;
        } else {
            for (std::size_t At = To; At-- > From;)
                if (Accepts(At, Stops[At - PieceStart], Kind))
                    return At;
        }
        Next = Forward ? To : From;
    }
    return Forward ? Size : 0;
}

std::size_t TEditedText::Previous(std::size_t Position) const
{
    return Position == 0 ? 0 : Scan(std::min(Position, FText.size()), false, TScan::Caret);
}

std::size_t TEditedText::Next(std::size_t Position) const
{
    return Position >= FText.size() ? FText.size() : Scan(Position, true, TScan::Caret);
}

std::size_t TEditedText::WordLeft(std::size_t Position) const
{
    Position = std::min(Position, FText.size());
    if (Position == 0)
        return 0;
    // From a line's start, to the end of the line before.
    if (StartsLineBreak(FText[Position - 1]))
        return Previous(Position);
    return Scan(Position, false, TScan::Word);
}

std::size_t TEditedText::WordRight(std::size_t Position) const
{
    if (Position >= FText.size())
        return FText.size();
    if (StartsLineBreak(FText[Position]))
        return Next(Position);
    return Scan(Position, true, TScan::WordOrLineBreak);
}

std::size_t TEditedText::WordStartAt(std::size_t Position) const
{
    if (Position >= FText.size() || IsWhite(FText[Position]))
        return WordLeft(Position);
    // WordLeft looks only before its argument, so it starts one stop further on: in "ab cd", 3 is
    // already a word's start and must give 3, not 0.
    return WordLeft(Next(Position));
}

} // namespace Framework

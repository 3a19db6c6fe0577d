#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/TextBoundaries.h"

namespace Framework {

// The text of an edit box with its caret, selection and one step of undo,
// kept as the system's EDIT keeps them: changes that follow on from each
// other undo together (typing, Backspace and Delete in a row, typing over
// what was just deleted, but not an edit after an undo), undo selects what it brings back, undoing again
// redoes, and a change that cannot be undone forgets the undo.
// Positions are in UTF-16 units; the caret steps over a CR LF, a surrogate
// pair or a cluster (as the boundaries find them) as one.
class TEditedText {
public:
    const std::wstring& Text() const { return FText; }
    std::size_t Caret() const { return FCaret; }
    std::size_t Anchor() const { return FAnchor; }
    std::size_t SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
    std::size_t SelEnd() const { return FCaret < FAnchor ? FAnchor : FCaret; }
    bool HasSelection() const { return FCaret != FAnchor; }
    // A caret where a row wraps shows at the start of the next row, unless
    // it was put at the end of the row before (End, a click past the row).
    bool CaretAtRowEnd() const { return FCaretAtRowEnd; }

    // The caret to the start, nothing to undo.
    void SetText(std::wstring_view Text);
    // Positions past the end mean the end.
    void Select(std::size_t Anchor, std::size_t Caret, bool AtRowEnd = false);
    // The caret ends after With; false when there was nothing to change.
    bool Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable);
    bool ReplaceSelection(std::wstring_view With, bool Undoable)
    {
        return Replace(SelStart(), SelEnd(), With, Undoable);
    }
    bool Undo();
    bool CanUndo() const { return !FUndo.Removed.empty() || FUndo.Inserted > 0; }
    void ForgetUndo() { FUndo = {}; }
    // At most Limit units after typing, a paste or a replacement; SetText
    // and undo may leave more, as in the system's box. No limit until told.
    void SetLimit(std::size_t Limit) { FLimit = Limit; }
    std::size_t Limit() const { return FLimit; }
    // The first units of With that fit within the limit in place of the units From to To.
    std::wstring_view Fitting(std::size_t From, std::size_t To, std::wstring_view With) const;
    // Whether the text has a line longer than Limit, or would have after an undo.
    bool MayHoldLineLongerThan(std::size_t Limit) const;

    // Boundaries must outlive the text; plain rules until told.
    void SetBoundaries(const TTextBoundaries& Boundaries) { FBoundaries = &Boundaries; }
    // Counts every change of the text or the selection, for those that keep
    // something only while neither moves.
    unsigned Revision() const { return FRevision; }

    // The last change of the text: Removed units at From replaced by Inserted
    // units; and how many changes (SetText among them) the text has had.
    struct TChange {
        std::size_t From = 0;
        std::size_t Removed = 0;
        std::size_t Inserted = 0;
    };
    const TChange& LastChange() const { return FLastChange; }
    unsigned TextRevision() const { return FTextRevision; }

    // The caret stops either side of Position.
    std::size_t Previous(std::size_t Position) const;
    std::size_t Next(std::size_t Position) const;
    // The start of the word before Position, or the end of the line before
    // from a line's start; the start of the next word, or the line break
    // that comes first, or just past the line break at Position.
    std::size_t WordLeft(std::size_t Position) const;
    std::size_t WordRight(std::size_t Position) const;
    // The word a double click at Position selects.
    std::size_t WordStartAt(std::size_t Position) const;

private:
    // What undo puts back: Removed, in place of the Inserted units at Position.
    struct TUndo {
        std::size_t Position = 0;
        std::wstring Removed;
        std::size_t Inserted = 0;
        // What an undo put back takes no more edits: the next starts its own.
        bool Closed = false;
    };
    enum class TScan { Caret, Word, WordOrLineBreak };

    std::size_t Scan(std::size_t Position, bool Forward, TScan Kind) const;
    bool Accepts(std::size_t Position, const TTextBoundaries::TStop& Stop, TScan Kind) const;

    std::wstring FText;
    std::size_t FCaret = 0;
    std::size_t FAnchor = 0;
    bool FCaretAtRowEnd = false;
    TUndo FUndo;
    unsigned FRevision = 0;
    TChange FLastChange;
    unsigned FTextRevision = 0;
    const TTextBoundaries* FBoundaries = nullptr;
    std::size_t FLimit = static_cast<std::size_t>(-1);
};

} // namespace Framework

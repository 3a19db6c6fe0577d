#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Framework {

// The text of an edit box with its caret, selection and one step of undo,
// kept as the system's EDIT keeps them: characters typed in a row undo
// together, undo selects what it brings back, and undoing again redoes.
// Positions are in UTF-16 units; a CR LF is one step for the caret.
class TEditedText {
public:
    const std::wstring& Text() const { return FText; }
    std::size_t Caret() const { return FCaret; }
    std::size_t Anchor() const { return FAnchor; }
    std::size_t SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
    std::size_t SelEnd() const { return FCaret < FAnchor ? FAnchor : FCaret; }
    bool HasSelection() const { return FCaret != FAnchor; }

    // The caret to the start, nothing to undo.
    void SetText(std::wstring_view Text);
    // Positions past the end mean the end.
    void Select(std::size_t Anchor, std::size_t Caret);
    // The caret ends after With; false when there was nothing to change.
    bool Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable, bool Typing);
    bool ReplaceSelection(std::wstring_view With, bool Undoable, bool Typing)
    {
        return Replace(SelStart(), SelEnd(), With, Undoable, Typing);
    }
    bool Undo();
    bool CanUndo() const { return FCanUndo; }
    void ForgetUndo() { FCanUndo = false; }
    // Whether the text has a line longer than Limit, or would have after an undo.
    bool MayHoldLineLongerThan(std::size_t Limit) const;

    std::size_t Previous(std::size_t Position) const;
    std::size_t Next(std::size_t Position) const;
    std::size_t WordLeft(std::size_t Position) const;
    std::size_t WordRight(std::size_t Position) const;

private:
    struct TUndo {
        std::size_t Position = 0;
        std::wstring Removed;
        std::wstring Inserted;
        bool Typing = false;
    };

    std::wstring FText;
    std::size_t FCaret = 0;
    std::size_t FAnchor = 0;
    TUndo FUndo;
    bool FCanUndo = false;
};

} // namespace Framework

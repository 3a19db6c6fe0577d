#include "text/EditedText.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "text/WrappedRows.h"

namespace Framework {

namespace {

bool IsSpace(wchar_t C)
{
    return std::iswspace(static_cast<std::wint_t>(C)) != 0;
}

bool IsLineBreak(wchar_t C)
{
    return C == L'\r' || C == L'\n';
}

} // namespace

void TEditedText::SetText(std::wstring_view Text)
{
    FText.assign(Text);
    FCaret = FAnchor = 0;
    FCanUndo = false;
}

void TEditedText::Select(std::size_t Anchor, std::size_t Caret)
{
    FAnchor = std::min(Anchor, FText.size());
    FCaret = std::min(Caret, FText.size());
}

bool TEditedText::Replace(std::size_t From, std::size_t To, std::wstring_view With, bool Undoable, bool Typing)
{
    To = std::min(To, FText.size());
    From = std::min(From, To);
    if (From == To && With.empty())
        return false;
    if (Undoable) {
        const bool Continues = Typing && FCanUndo && FUndo.Typing && From == To
            && FUndo.Position + FUndo.Inserted.size() == From;
        if (Continues)
            FUndo.Inserted.append(With);
        else
            FUndo = {From, FText.substr(From, To - From), std::wstring(With), Typing};
        FCanUndo = true;
    }
    FText.replace(From, To - From, With);
    FCaret = FAnchor = From + With.size();
    return true;
}

bool TEditedText::Undo()
{
    if (!FCanUndo)
        return false;
    TUndo Done = std::move(FUndo);
    FText.replace(Done.Position, Done.Inserted.size(), Done.Removed);
    FAnchor = Done.Position;
    FCaret = Done.Position + Done.Removed.size();
    // The other way round: undoing again redoes.
    FUndo = {Done.Position, std::move(Done.Inserted), std::move(Done.Removed), false};
    return true;
}

bool TEditedText::MayHoldLineLongerThan(std::size_t Limit) const
{
    return HasLineLongerThan(FText, Limit) || (FCanUndo && HasLineLongerThan(FUndo.Removed, Limit));
}

std::size_t TEditedText::Previous(std::size_t Position) const
{
    if (Position == 0)
        return 0;
    if (Position >= 2 && FText[Position - 1] == L'\n' && FText[Position - 2] == L'\r')
        return Position - 2;
    return Position - 1;
}

std::size_t TEditedText::Next(std::size_t Position) const
{
    if (Position >= FText.size())
        return FText.size();
    if (FText.compare(Position, 2, L"\r\n") == 0)
        return Position + 2;
    return Position + 1;
}

std::size_t TEditedText::WordLeft(std::size_t Position) const
{
    while (Position > 0 && IsSpace(FText[Position - 1]))
        --Position;
    while (Position > 0 && !IsSpace(FText[Position - 1]))
        --Position;
    return Position;
}

std::size_t TEditedText::WordRight(std::size_t Position) const
{
    while (Position < FText.size() && !IsSpace(FText[Position]))
        ++Position;
    while (Position < FText.size() && IsSpace(FText[Position]) && !IsLineBreak(FText[Position]))
        ++Position;
    return Position;
}

} // namespace Framework

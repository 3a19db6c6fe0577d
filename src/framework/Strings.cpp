/*
 * Writes the whole-list operations of TStrings in terms of the virtual Count, Get, Clear and Add,
 * so a derived list supplies just those four. TStringList supplies them from a vector.
 */
#include "framework/Strings.h"

#include "framework/Exception.h"
#include "text/LineBreaks.h"

namespace Framework {

std::string TStrings::Text() const
{
    std::string Result;
    for (int I = 0, N = Count(); I < N; ++I) {
        Result += Get(I);
        Result += "\r\n";
    }
    return Result;
}

void TStrings::SetText(std::string_view Text)
{
    // The old lines go before the new text is split, so a failure while splitting leaves the list
    // empty.
    Clear();
    for (const std::string& Line : SplitLines(Text))
        Add(Line);
}

std::vector<std::string> TStrings::ToVector() const
{
    std::vector<std::string> Result;
    Result.reserve(static_cast<std::size_t>(Count()));
    for (int I = 0, N = Count(); I < N; ++I)
        Result.push_back(Get(I));
    return Result;
}

std::vector<std::string> TStrings::SplitLines(std::string_view Text)
{
    // Qualified to reach the namespace's function: the bare name would find this member and
    // recurse.
    return Framework::SplitLines(Text);
}

void TStrings::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

TStringList::TStringList(std::initializer_list<std::string_view> Lines)
{
    for (std::string_view Line : Lines)
        Add(Line);
}

std::string TStringList::Get(int Index) const
{
    CheckIndex(Index);
    return FLines[static_cast<std::size_t>(Index)];
}

int TStringList::Add(std::string_view Line)
{
    FLines.emplace_back(Line);
    return Count() - 1;
}

} // namespace Framework

#include "text/MemoLines.h"

#include "text/LineBreaks.h"

namespace Framework {

int TMemoLines::Count() const
{
    if (FStarts)
        return static_cast<int>(FStarts->size());
    if (!FCount)
        FCount = CountLines(FText);
    return *FCount;
}

const std::vector<std::size_t>& TMemoLines::Starts() const
{
    if (!FStarts)
        FStarts = LineStarts(FText);
    return *FStarts;
}

// Every line break of the text is a CR LF, so a line ends two characters
// before the next starts.
std::string_view TMemoLines::Line(int Index) const
{
    const std::vector<std::size_t>& All = Starts();
    const auto I = static_cast<std::size_t>(Index);
    const std::size_t Start = All[I];
    const std::size_t End = I + 1 < All.size() ? All[I + 1] - 2 : LineEnd(FText, Start);
    return std::string_view(FText).substr(Start, End - Start);
}

void TMemoLines::SetText(std::string_view Text)
{
    FText = WithCrLf(Text);
    if (!FInBox && !EndsLine(FText))
        FText += "\r\n";
    FCount.reset();
    FStarts.reset();
    FShown = std::string::npos;
}

int TMemoLines::Add(std::string_view Line)
{
    const std::string Added = WithCrLf(Line);
    AppendLine(FText, Added);
    const std::size_t First = FText.size() - Added.size() - 2;
    const std::string_view New = std::string_view(FText).substr(First);
    if (FStarts)
        for (std::size_t Start : LineStarts(New))
            FStarts->push_back(First + Start);
    else if (FCount)
        *FCount += CountLines(New);
    return Count() - 1;
}

bool TMemoLines::Holds(std::string_view Text) const
{
    return WithCrLf(Text) == FText;
}

// A UTF-8 sequence of four bytes is two UTF-16 units, any shorter one is
// one. A byte that is no UTF-8 counts as one, as does the U+FFFD that a box
// shows for it, though a box may show one U+FFFD for several such bytes:
// then the text only seems longer than the box's.
std::size_t TMemoLines::Utf16Length() const
{
    std::size_t Units = 0;
    for (const char Char : FText) {
        const auto Byte = static_cast<unsigned char>(Char);
        Units += (Byte & 0xC0) != 0x80;
        Units += Byte >= 0xF0 && Byte <= 0xF4;
    }
    return Units;
}

std::optional<std::string_view> TMemoLines::Appended() const
{
    if (FShown == std::string::npos)
        return std::nullopt;
    return std::string_view(FText).substr(FShown);
}

void TMemoLines::Load(std::string_view Text, std::uint64_t Revision)
{
    FInBox = true;
    SetText(Text);
    Shown(Revision);
}

void TMemoLines::Shown(std::uint64_t Revision)
{
    FShown = FText.size();
    FRevision = Revision;
    FInBox = true;
}

void TMemoLines::Unknown()
{
    FShown = FText.size();
    FRevision.reset();
    FInBox = true;
}

void TMemoLines::Unshown()
{
    // Ending the last line leaves every line where it was.
    if (!EndsLine(FText))
        FText += "\r\n";
    FShown = std::string::npos;
    FRevision.reset();
    FInBox = false;
}

} // namespace Framework

/*
 * Finds, counts and rewrites the line breaks of narrow and wide text, with BreakLength deciding
 * how long each break is. The walks over lines go from a start to LineEnd and then past the break,
 * so a CR LF counts once. They stop when no text is left, so a final break starts no further line
 * and an empty text has no lines.
 */
#include "text/LineBreaks.h"

#include <algorithm>

namespace Framework {

namespace {

template <class C>
std::size_t BreakLength(std::basic_string_view<C> Text, std::size_t At)
{
    if (At >= Text.size() || !StartsLineBreak(Text[At]))
        return 0;
    return Text[At] == C('\r') && At + 1 < Text.size() && Text[At + 1] == C('\n') ? 2 : 1;
}

template <class C>
std::size_t StartOfLine(std::basic_string_view<C> Text, std::size_t At)
{
    At = std::min(At, Text.size());
    // Looks at the character before At, so a position on a line break still belongs to the line
    // that break ends.
    while (At > 0 && !StartsLineBreak(Text[At - 1]))
        --At;
    return At;
}

template <class C>
std::size_t EndOfLine(std::basic_string_view<C> Text, std::size_t At)
{
    while (At < Text.size() && !StartsLineBreak(Text[At]))
        ++At;
    return std::min(At, Text.size());
}

} // namespace

std::size_t LineBreakLength(std::string_view Text, std::size_t At)
{
    return BreakLength(Text, At);
}

std::size_t LineBreakLength(std::wstring_view Text, std::size_t At)
{
    return BreakLength(Text, At);
}

std::size_t LineStart(std::string_view Text, std::size_t At)
{
    return StartOfLine(Text, At);
}

std::size_t LineStart(std::wstring_view Text, std::size_t At)
{
    return StartOfLine(Text, At);
}

std::size_t LineEnd(std::string_view Text, std::size_t At)
{
    return EndOfLine(Text, At);
}

std::size_t LineEnd(std::wstring_view Text, std::size_t At)
{
    return EndOfLine(Text, At);
}

std::vector<std::size_t> LineStarts(std::string_view Text)
{
    std::vector<std::size_t> Starts;
    for (std::size_t Start = 0; Start < Text.size();) {
        // "a\r\nb\n" gives 0 and 3, but not 5. Each pass takes at least one character, a line's or
        // a break's, so the loop ends even on blank lines.
        Starts.push_back(Start);
        const std::size_t End = LineEnd(Text, Start);
        Start = End + LineBreakLength(Text, End);
    }
    return Starts;
}

std::vector<std::string> SplitLines(std::string_view Text)
{
    std::vector<std::string> Lines;
    for (std::size_t Start = 0; Start < Text.size();) {
        const std::size_t End = LineEnd(Text, Start);
        Lines.emplace_back(Text.substr(Start, End - Start));
        Start = End + LineBreakLength(Text, End);
    }
    return Lines;
}

std::string WithCrLf(std::string_view Text)
{
    std::string Result;
    // Room for some lone breaks to grow by a character; more of them only cost another allocation.
    Result.reserve(Text.size() + Text.size() / 8);
    for (std::size_t I = 0; I < Text.size();) {
        if (std::size_t Break = LineBreakLength(Text, I)) {
            Result += "\r\n";
            I += Break;
        } else {
            Result += Text[I++];
        }
    }
    return Result;
}

// Every LF ends a line, and so does every CR not followed by one: counted
// with memchr and std::count rather than character by character, as a
// memo's text of many megabytes is counted whole.
int CountLines(std::string_view Text)
{
    // "a\r\nb\rc" has one LF and one lone CR, and its last line is not ended: 3 lines. This must
    // agree with LineStarts, as TMemoLines::Count uses either.
    std::size_t Breaks = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n'));
    for (std::size_t CR = Text.find('\r'); CR != std::string_view::npos; CR = Text.find('\r', CR + 1))
        if (LineBreakLength(Text, CR) == 1)
            ++Breaks;
    return static_cast<int>(EndsLine(Text) ? Breaks : Breaks + 1);
}

bool EndsLine(std::string_view Text)
{
    // The last character is enough, since the LF of a CR LF counts by itself; the empty test keeps
    // size() - 1 from wrapping round.
    return Text.empty() || LineBreakLength(Text, Text.size() - 1) != 0;
}

// TMemoLines::Add finds the new line by counting back Line's length and two characters, so Text
// must end in exactly those. Line must not view Text, whose storage may move.
void AppendLine(std::string& Text, std::string_view Line)
{
    if (!EndsLine(Text))
        Text += "\r\n";
    Text += Line;
    Text += "\r\n";
}

} // namespace Framework

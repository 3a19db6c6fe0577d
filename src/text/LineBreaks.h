#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// The rules for lines of text, the same for every line list and every
// native box: CR LF, LF and a lone CR each end a line, and a final line
// break ends the last line rather than starting another.

// Whether Char starts a line break (a CR or an LF); LineBreakLength says
// how many characters the break takes.
template <class C>
constexpr bool StartsLineBreak(C Char)
{
    return Char == C('\n') || Char == C('\r');
}

// How many characters the line break at Text[At] takes: 2 for CR LF, 1 for
// a lone LF or CR, 0 where no line break starts. Every rule below asks this.
std::size_t LineBreakLength(std::string_view Text, std::size_t At);
std::size_t LineBreakLength(std::wstring_view Text, std::size_t At);

// Where the line that holds Text[At] starts: just after the last line break
// before At.
std::size_t LineStart(std::string_view Text, std::size_t At);
std::size_t LineStart(std::wstring_view Text, std::size_t At);
// Where it ends: at the first line break from At on, or at the end of Text.
std::size_t LineEnd(std::string_view Text, std::size_t At);
std::size_t LineEnd(std::wstring_view Text, std::size_t At);

// Where each line of Text starts.
std::vector<std::size_t> LineStarts(std::string_view Text);

// The lines of Text, without their line breaks.
std::vector<std::string> SplitLines(std::string_view Text);

// Text with every line break written as CR LF.
std::string WithCrLf(std::string_view Text);

// How many lines Text holds.
int CountLines(std::string_view Text);

// Whether Text is empty or its last line is ended.
bool EndsLine(std::string_view Text);

// Adds Line (CR LF breaks only) as the new last line of Text: a line break
// first when the last line is not ended, then Line and a line break.
void AppendLine(std::string& Text, std::string_view Line);

} // namespace Framework

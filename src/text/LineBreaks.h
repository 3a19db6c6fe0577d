#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// The rules for lines of text, the same for every line list and every
// native box: CR LF, LF and a lone CR each end a line, and a final line
// break ends the last line rather than starting another.

// How many characters the line break at Text[At] takes: 2 for CR LF, 1 for
// a lone LF or CR, 0 where no line break starts. Every rule below asks this.
std::size_t LineBreakLength(std::string_view Text, std::size_t At);

// The lines of Text, without their line breaks.
std::vector<std::string> SplitLines(std::string_view Text);

// Text with every line break written as CR LF.
std::string WithCrLf(std::string_view Text);

// How many lines Text holds.
int CountLines(std::string_view Text);

// Adds Line (CR LF breaks only) as the new last line of Text: a line break
// first when the last line is not ended, then Line and a line break.
void AppendLine(std::string& Text, std::string_view Line);

} // namespace Framework

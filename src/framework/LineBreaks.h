#pragma once

#include <string>
#include <string_view>

namespace Framework {

// The rules for lines of text, the same for every line list and every
// native box: CR LF, LF and a lone CR each end a line, and a final line
// break ends the last line rather than starting another.

// Text with every line break written as CR LF.
std::string WithCrLf(std::string_view Text);

// How many lines Text holds.
int CountLines(std::string_view Text);

// Adds Line (CR LF breaks only) as the new last line of Text: a line break
// first when the last line is not ended, then Line and a line break.
void AppendLine(std::string& Text, std::string_view Line);

} // namespace Framework

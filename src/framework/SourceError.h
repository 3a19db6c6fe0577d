#pragma once

#include <string>
#include <string_view>

namespace Framework {

// A mistake at a place in a source file, in the one form editors jump to:
// "FILE:LINE:COLUMN: error: WHAT", line and column from 1.
std::string SourceError(std::string_view File, int Line, int Column, std::string_view What);

} // namespace Framework

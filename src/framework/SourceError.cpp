/*
 * Builds the message by appending to one string that starts as a copy of File, with no separate
 * formatting step.
 */
#include "framework/SourceError.h"

namespace Framework {

std::string SourceError(std::string_view File, int Line, int Column, std::string_view What)
{
    std::string Message(File);
    Message += ':';
    Message += std::to_string(Line);
    Message += ':';
    Message += std::to_string(Column);
    Message += ": error: ";
    Message += What;
    return Message;
}

} // namespace Framework

/*
 * Builds the writer's exception text from the current object and property, leaving out whichever
 * is empty: a property without an object reads "property "X" of the form".
 */
#include "platform/streaming/WriterContext.h"

#include "platform/streaming/FormStream.h"

void TWriterContext::Fail(const std::string& Problem) const
{
    std::string Message = "Form writer: cannot write";
    if (!FProperty.empty())
        Message += " property \"" + FProperty + "\" of";
    Message += FObject.empty() ? " the form" : " object \"" + FObject + "\"";
    throw EWriteError(Message + ": " + Problem);
}

void TWriterContext::TooDeep() const
{
    Fail("it nests objects, lists and collections deeper than " + std::to_string(MaxFormNesting) + " levels");
}

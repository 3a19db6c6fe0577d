/*
 * Holds the checks and the single way to fail for writers of a form tree: a failed check ends in
 * an EWriteError whose message is built from the current place, so a caller never has to test a
 * result.
 */
#include "framework/streaming/WriterContext.h"

#include <cmath>
#include <cstdint>

#include "framework/streaming/FloatKinds.h"
#include "framework/streaming/FormStream.h"

namespace Framework {

void TWriterContext::Fail(const std::string& Problem) const
{
    // With no property and no object set yet, this reads "Form writer: cannot write the form: "
    // and the problem.
    std::string Message = "Form writer: cannot write";
    if (!FPlace.Property.empty())
        Message += " property \"" + FPlace.Property + "\" of";
    Message += FPlace.Object.empty() ? " the form" : " object \"" + FPlace.Object + "\"";
    throw EWriteError(Message + ": " + Problem);
}

TWriterContext::TObjectScope::TObjectScope(TWriterContext& Context, const TFormObject& Object)
    : FPlace(Context.FPlace, Object.ClassName, Object.Name)
{
    // FPlace is already set, so this and the checks below name the new object.
    FLevel.emplace(Context.FDepth, [&] { Context.TooDeep(); });
    if (Object.Inherited && Object.Inline)
        Context.Fail("an object is inherited or inline, not both");
    if (Object.ChildPos && (*Object.ChildPos < INT32_MIN || *Object.ChildPos > INT32_MAX))
        Context.Fail("the child position does not fit 32 bits");
}

void TWriterContext::TooDeep() const
{
    Fail("it nests objects, lists and collections deeper than " + std::to_string(MaxFormNesting) + " levels");
}

long double TWriterContext::CheckedFloat(const TFloatValue& Float) const
{
    // Tested first, so that an infinity is reported as such and not as a value too large for its
    // kind.
    if (!std::isfinite(Float.Value))
        Fail("a float must be finite");
    std::optional<long double> Fitted = FitFloat(Float.Kind, Float.Value);
    if (!Fitted)
        Fail("the value does not fit " + FloatKindInfo(Float.Kind).WithArticle());
    return *Fitted;
}

} // namespace Framework

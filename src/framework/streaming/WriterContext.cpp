#include "framework/streaming/WriterContext.h"

#include <cmath>
#include <cstdint>

#include "framework/streaming/FloatKinds.h"
#include "framework/streaming/FormStream.h"

namespace Framework {

void TWriterContext::Fail(const std::string& Problem) const
{
    std::string Message = "Form writer: cannot write";
    if (!FProperty.empty())
        Message += " property \"" + FProperty + "\" of";
    Message += FObject.empty() ? " the form" : " object \"" + FObject + "\"";
    throw EWriteError(Message + ": " + Problem);
}

TWriterContext::TObjectScope::TObjectScope(TWriterContext& Context, const TFormObject& Object)
    : FContext(Context), FParentObject(std::move(Context.FObject)), FParentProperty(std::move(Context.FProperty))
{
    Context.FObject = Object.Name.empty() ? ": " + Object.ClassName : Object.Name;
    Context.FProperty.clear();
    FLevel.emplace(Context.FDepth, [&] { Context.TooDeep(); });
    if (Object.Inherited && Object.Inline)
        Context.Fail("an object is inherited or inline, not both");
    if (Object.ChildPos && (*Object.ChildPos < INT32_MIN || *Object.ChildPos > INT32_MAX))
        Context.Fail("the child position does not fit 32 bits");
}

TWriterContext::TObjectScope::~TObjectScope()
{
    FContext.FObject = std::move(FParentObject);
    FContext.FProperty = std::move(FParentProperty);
}

void TWriterContext::TooDeep() const
{
    Fail("it nests objects, lists and collections deeper than " + std::to_string(MaxFormNesting) + " levels");
}

long double TWriterContext::CheckedFloat(const TFloatValue& Float) const
{
    if (!std::isfinite(Float.Value))
        Fail("a float must be finite");
    std::optional<long double> Fitted = FitFloat(Float.Kind, Float.Value);
    if (!Fitted)
        Fail("the value does not fit " + FloatKindInfo(Float.Kind).WithArticle());
    return *Fitted;
}

} // namespace Framework

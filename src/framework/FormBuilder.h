#pragma once

#include <cstddef>
#include <string>

#include "framework/ClassInfo.h"
#include "framework/Exception.h"
#include "framework/streaming/FormTree.h"

namespace Framework {

class TComponent;

// A well-formed form definition that does not fit the classes: an unknown
// class or property, a value of the wrong kind or out of range, a method or
// control the form lacks. A broken stream is an EReadError instead.
class EFormError : public Exception {
public:
    EFormError(std::string Message, std::string Object, std::string Property, std::string Problem,
               std::size_t Offset)
        : Exception(std::move(Message)), FObject(std::move(Object)), FProperty(std::move(Property)),
          FProblem(std::move(Problem)), FOffset(Offset)
    {
    }
    const std::string& Object() const noexcept { return FObject; }
    const std::string& Property() const noexcept { return FProperty; }
    // What is wrong, without the object and property.
    const std::string& Problem() const noexcept { return FProblem; }
    // Where the tree says the object or property starts (0 when unknown).
    std::size_t Offset() const noexcept { return FOffset; }

private:
    std::string FObject;
    std::string FProperty;
    std::string FProblem;
    std::size_t FOffset;
};

// Turns a form tree into components under Root: Root takes the tree's
// properties, every child object becomes a component of a registered class
// owned by Root, published fields are filled and events bound. Any failure
// throws EFormError naming the object and property; what was created by
// then is owned by Root and goes with it.
void BuildForm(TComponent& Root, const TFormObject& Tree, const TClassRegistry& Classes);

} // namespace Framework

/*
 * Checks a parsed form definition by finding its form class, then building a throwaway instance
 * from the tree.
 */
#include "forms/FormCheck.h"

#include "forms/Unit1.h"
#include "framework/FormBuilder.h"
#include "framework/StandardClasses.h"

using namespace Framework;

namespace {

// The forms of this program, which a definition may describe.
const TClassRegistry& FormClasses()
{
    static const TClassRegistry Registry{&TForm1::StaticClass()};
    return Registry;
}

} // namespace

void CheckFormDefinition(const TFormObject& Tree)
{
    // The lookup ignores ASCII case.
    const TClassInfo* Class = FormClasses().Find(Tree.ClassName);
    if (!Class)
        throw EFormError("Error reading " + Tree.Name + ": class " + Tree.ClassName + " is not a form of this program",
                         Tree.Name, "", "class " + Tree.ClassName + " is not a form of this program", Tree.Offset);
    // With no owner, the form belongs to this pointer alone and is destroyed on return or when
    // BuildForm throws.
    std::unique_ptr<TComponent> Form = Class->Create(nullptr);
    BuildForm(*Form, Tree, StandardClasses());
}

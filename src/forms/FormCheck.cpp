/*
 * Checks a form definition by a round trip: the class is looked up by name, an instance is built
 * from the tree and written back to a second tree, and the two are compared object by object. An
 * object's own properties and number of children are compared before its children are entered. The
 * first difference is thrown as an EFormError carrying the offset of the definition's text at
 * fault.
 */
#include "forms/FormCheck.h"

#include <algorithm>

#include "forms/Unit1.h"
#include "framework/FormBuilder.h"
#include "framework/FormWriter.h"
#include "framework/StandardClasses.h"

using namespace Framework;

namespace {

// The forms of this program, which a definition may describe.
const TClassRegistry& FormClasses()
{
    static const TClassRegistry Registry{&TForm1::StaticClass()};
    return Registry;
}

// With an empty Property the message names the object alone ("Button1"), otherwise both
// ("Button1.Caption").
[[noreturn]] void Fail(const TFormObject& Object, const std::string& Property, const std::string& Problem,
                       std::size_t Offset)
{
    const std::string Where = Property.empty() ? Object.Name : Object.Name + "." + Property;
    throw EFormError("Error reading " + Where + ": " + Problem, Object.Name, Property, Problem, Offset);
}

// Gives the first match, or null; the pointer goes into the caller's vector.
const TFormProperty* Named(const std::vector<TFormProperty>& Properties, const std::string& Name)
{
    auto It = std::find_if(Properties.begin(), Properties.end(), [&](const auto& P) { return P.Name == Name; });
    return It == Properties.end() ? nullptr : &*It;
}

// The definition against what the form built from it writes back: a setting
// the built form does not keep (a property's default, or one it drops) or
// changes is a mistake in the form, found where it was written.
void CompareWrittenBack(const TFormObject& Read, const TFormObject& Written)
{
    for (const TFormProperty& Property : Read.Properties) {
        // The second of two equal names finds the first one's address, not its own, and so is
        // reported at its own offset.
        if (Named(Read.Properties, Property.Name) != &Property)
            Fail(Read, Property.Name, "set twice", Property.Offset);
        const TFormProperty* Back = Named(Written.Properties, Property.Name);
        if (!Back)
            Fail(Read, Property.Name, "the built form does not keep this setting (it is the default, or dropped)",
                 Property.Offset);
        if (!(Back->Value == Property.Value))
            Fail(Read, Property.Name, "the built form holds another value", Property.Offset);
    }
    for (const TFormProperty& Property : Written.Properties)
        if (!Named(Read.Properties, Property.Name))
            Fail(Read, Property.Name, "the built form sets what the definition does not", Read.Offset);
    // The names read are distinct by now and each was found in Written, so Written has an entry at
    // every I. Reading Left, Top where the form writes Top, Left fails at Left, with Top named as
    // coming first.
    for (std::size_t I = 0; I < Read.Properties.size(); ++I)
        if (Read.Properties[I].Name != Written.Properties[I].Name)
            Fail(Read, Read.Properties[I].Name,
                 "out of the order the built form writes (" + Written.Properties[I].Name + " comes first)",
                 Read.Properties[I].Offset);
    // Has to come before the loop, which uses the same index in both lists.
    if (Read.Children.size() != Written.Children.size())
        Fail(Read, "", "the built form holds " + std::to_string(Written.Children.size()) + " components here, not "
                           + std::to_string(Read.Children.size()), Read.Offset);
    for (std::size_t I = 0; I < Read.Children.size(); ++I) {
        const TFormObject& Child = Read.Children[I];
        if (Child.Name != Written.Children[I].Name || Child.ClassName != Written.Children[I].ClassName)
            Fail(Child, "", "the built form holds " + Written.Children[I].Name + ": " + Written.Children[I].ClassName
                                + " in this place", Child.Offset);
        CompareWrittenBack(Child, Written.Children[I]);
    }
}

} // namespace

void CheckFormDefinition(const TFormObject& Tree)
{
    const TClassInfo* Class = FormClasses().Find(Tree.ClassName);
    if (!Class)
        throw EFormError("Error reading " + Tree.Name + ": class " + Tree.ClassName + " is not a form of this program",
                         Tree.Name, "", "class " + Tree.ClassName + " is not a form of this program", Tree.Offset);
    // The form has no owner; the pointer destroys it on return and when building or comparing
    // throws.
    std::unique_ptr<TComponent> Form = Class->Create(nullptr);
    BuildForm(*Form, Tree, StandardClasses());
    CompareWrittenBack(Tree, FormTreeOf(*Form));
}

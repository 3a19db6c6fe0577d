/*
 * Walks the component tree depth first and copies it into form nodes. Each node takes the class
 * name, the component's name and the properties worth storing, then the nested controls.
 * FormTreeOf starts at the root and afterwards hangs the owned components that are not controls
 * directly under it.
 */
#include "framework/FormWriter.h"

#include "framework/Component.h"
#include "framework/WinControl.h"

namespace Framework {

namespace {

void WriteProperties(const TComponent& Component, TFormObject& Node)
{
    const TClassInfo& Class = Component.ClassType();
    // A default object of the same class is the yardstick for WhenChanged properties. A class that
    // cannot be created has none, so its WhenChanged properties are written whatever their value.
    std::unique_ptr<TComponent> Fresh = Class.CanCreate() ? Class.Create(nullptr) : nullptr;
    for (const TPropertyInfo* Property : Class.PropertiesInWriteOrder()) {
        if (Property->Stored == TStored::Never || (Property->StoredIf && !Property->StoredIf(Component)))
            continue;
        TFormValue Value = Property->Get(Component);
        if (Property->Stored == TStored::WhenChanged && Fresh && Property->Get(*Fresh) == Value)
            continue;
        Node.Properties.push_back({std::string(Property->Name), std::move(Value)});
    }
}

TFormObject ObjectTree(const TComponent& Component, const TComponent& Root)
{
    TFormObject Node;
    Node.ClassName = Component.ClassName();
    Node.Name = Component.Name();
    WriteProperties(Component, Node);
    // A child with another owner is skipped together with everything nested below it, since the
    // recursion never enters it.
    if (const auto* Container = dynamic_cast<const TWinControl*>(&Component))
        for (int I = 0; I < Container->ControlCount(); ++I)
            if (const TControl* Child = Container->Controls(I); Child->Owner() == &Root)
                Node.Children.push_back(ObjectTree(*Child, Root));
    return Node;
}

} // namespace

TFormObject FormTreeOf(const TComponent& Root)
{
    TFormObject Tree = ObjectTree(Root, Root);
    // Components that are not controls have no parent to nest them in.
    for (int I = 0; I < Root.ComponentCount(); ++I)
        if (const TComponent* Child = Root.Components(I); !dynamic_cast<const TControl*>(Child))
            Tree.Children.push_back(ObjectTree(*Child, Root));
    return Tree;
}

} // namespace Framework

/*
 * Builds live components from a form tree in one depth-first walk, by an object that lives for a
 * single call. The root is checked, named and given its properties first; then each child is
 * created, owned by the root, linked to its field, parented and given its properties before its
 * own children are visited. With the tree in, the fields are checked and Loaded runs on the
 * components, the root last. Framework exceptions from those steps become EFormError, which names
 * the object and, where one is concerned, the property.
 */
#include "framework/FormBuilder.h"

#include "framework/Component.h"
#include "framework/WinControl.h"

namespace Framework {

namespace {

class TFormBuilder {
public:
    TFormBuilder(TComponent& Root, const TClassRegistry& Classes) : FRoot(Root), FClasses(Classes) {}

    void Build(const TFormObject& Tree)
    {
        if (Tree.Inherited || Tree.Inline)
            Fail(Tree.Name, "", Tree.Offset, "inherited and inline forms are not supported");
        if (!SameText(Tree.ClassName, FRoot.ClassName()))
            Fail(Tree.Name, "", Tree.Offset,
                 "the definition is for class " + Tree.ClassName + ", not " + std::string(FRoot.ClassName()));
        Guard(Tree.Name, "", Tree.Offset, [&] { FRoot.SetName(Tree.Name); });
        ApplyProperties(FRoot, Tree);
        // Null for a root that is no windowed control: its children are still created and owned by
        // it, but BuildChild then sets no parent on them.
        auto* RootControl = dynamic_cast<TWinControl*>(&FRoot);
        for (const TFormObject& Child : Tree.Children) {
            if (RootControl && !RootControl->AcceptsControls())
                Fail(Child.Name, "", Child.Offset, Tree.Name + " cannot hold other components");
            BuildChild(Child, RootControl);
        }
        // Before the Loaded calls, so that none of them runs on a form with a missing component.
        CheckFieldsFilled(Tree);
        for (const TLoading& Made : FLoaded)
            Guard(Made.Component->Name(), "", Made.Offset, [&] { Made.Component->Loaded(); });
        Guard(Tree.Name, "", Tree.Offset, [&] { FRoot.Loaded(); });
    }

private:
    void BuildChild(const TFormObject& Node, TWinControl* Parent)
    {
        if (Node.Inherited || Node.Inline)
            Fail(Node.Name, "", Node.Offset, "inherited and inline components are not supported");
        const TClassInfo* Class = FClasses.Find(Node.ClassName);
        if (!Class || !Class->CanCreate())
            Fail(Node.Name, "", Node.Offset, "class " + Node.ClassName + " not found");

        // Declared outside the lambda because the pointer is needed after Created has handed its
        // ownership to the root. If SetName throws, Created still owns the component and destroys
        // it.
        TComponent* Component = nullptr;
        Guard(Node.Name, "", Node.Offset, [&] {
            std::unique_ptr<TComponent> Created = Class->Create(&FRoot);
            Created->SetName(Node.Name);
            Component = &FRoot.InsertComponent(std::move(Created));
        });
        // Added before the children are visited, so a parent's Loaded runs ahead of theirs.
        FLoaded.push_back({Component, Node.Offset});
        FillField(*Component, Node);

        auto* Control = dynamic_cast<TControl*>(Component);
        if (Control && Parent)
            Control->SetParent(Parent);
        // The control already has its parent here, and its children do not exist yet.
        ApplyProperties(*Component, Node);

        // The test sits inside the loop so that a component without children passes whatever its
        // class, and the error points at the child that cannot be placed.
        for (const TFormObject& Child : Node.Children) {
            auto* ChildParent = dynamic_cast<TWinControl*>(Component);
            if (!ChildParent || !ChildParent->AcceptsControls())
                Fail(Child.Name, "", Child.Offset, Node.Name + " cannot hold other components");
            BuildChild(Child, ChildParent);
        }
    }

    // Looks the object's name up among the fields of the root's class, however deep the object is
    // nested. A name without a field is no error. The class is tested first because Assign is
    // handed a plain TComponent pointer.
    void FillField(TComponent& Component, const TFormObject& Node)
    {
        const TFieldInfo* Field = FRoot.ClassType().FindField(Node.Name);
        if (!Field)
            return;
        if (!Component.InheritsFrom(Field->Class()))
            Fail(Node.Name, "", Node.Offset,
                 "field " + std::string(Field->Name) + " holds a " + std::string(Field->Class().Name()) + ", not a "
                     + Node.ClassName);
        Field->Assign(FRoot, &Component);
    }

    // A form whose definition lacks one of its controls would fail later,
    // at the first use of the field; it fails here, while loading.
    void CheckFieldsFilled(const TFormObject& Tree)
    {
        // OwnFields is asked at each level, from the root's class up through its parents. The test
        // is whether the root finds a component of the field's name.
        for (const TClassInfo* Class = &FRoot.ClassType(); Class; Class = Class->Parent())
            for (const TFieldInfo& Field : Class->OwnFields())
                if (!FRoot.FindComponent(Field.Name))
                    Fail(Tree.Name, "", Tree.Offset, "component " + std::string(Field.Name) + " is missing");
    }

    void ApplyProperties(TComponent& Target, const TFormObject& Node)
    {
        const TLoadContext Context{FRoot};
        for (const TFormProperty& Property : Node.Properties) {
            const TPropertyInfo* Info = Target.ClassType().FindProperty(Property.Name);
            if (!Info)
                Fail(Node.Name, Property.Name, Property.Offset, "property does not exist");
            Guard(Node.Name, Property.Name, Property.Offset,
                  [&] { Info->Set(Target, Property.Value, Context); });
        }
    }

    // Runs Action and gives a framework exception its place in the form. EFormError is caught
    // first, since it is an Exception too and would otherwise be wrapped again, with a second
    // "Error reading" in front. Exceptions outside the hierarchy, such as std::bad_alloc, pass
    // through unchanged.
    template <class F>
    void Guard(const std::string& Object, const std::string& Property, std::size_t Offset, F&& Action)
    {
        try {
            Action();
        } catch (const EFormError&) {
            throw;
        } catch (const Exception& E) {
            Fail(Object, Property, Offset, E.Message());
        }
    }

    // Object "Button1", property "Caption" and offset 52 give "Error reading Button1.Caption (byte
    // 52): " and then What. An empty object name is replaced by the root's class name, and offset
    // 0, meaning unknown, is left out.
    [[noreturn]] void Fail(const std::string& Object, const std::string& Property, std::size_t Offset,
                           const std::string& What)
    {
        std::string Where = Object.empty() ? std::string(FRoot.ClassName()) : Object;
        if (!Property.empty())
            Where += "." + Property;
        std::string Message = "Error reading " + Where;
        if (Offset > 0)
            Message += " (byte " + std::to_string(Offset) + ")";
        throw EFormError(Message + ": " + What, Object.empty() ? std::string(FRoot.ClassName()) : Object, Property,
                         What, Offset);
    }

    // A component made from the tree waits for its Loaded until the whole
    // tree is in; an error from it points back at its object.
    struct TLoading {
        TComponent* Component;
        std::size_t Offset;
    };

    TComponent& FRoot;
    const TClassRegistry& FClasses;
    std::vector<TLoading> FLoaded;
};

} // namespace

void BuildForm(TComponent& Root, const TFormObject& Tree, const TClassRegistry& Classes)
{
    TFormBuilder(Root, Classes).Build(Tree);
}

} // namespace Framework

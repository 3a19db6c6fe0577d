#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Object.h"
#include "framework/SysUtils.h"

namespace Framework {

struct TFormValue;
class TComponent;

// Declares what every described class has: its base as `inherited`, its
// name, its description and the override that returns it. Written first in
// the class body; the description itself is made with DescribeClass, which
// refuses (at compile time) a class that left this line out.
#define COMPONENT_CLASS(Class, Base)                                                                                   \
public:                                                                                                                \
    using inherited = Base;                                                                                            \
    static constexpr std::string_view StaticName = #Class;                                                             \
    static const ::Framework::TClassInfo& StaticClass();                                                              \
    const ::Framework::TClassInfo& ClassType() const override { return StaticClass(); }                               \
                                                                                                                       \
private:

// What a property setter may need beyond its value: the form being read,
// whose published methods event properties are bound to.
struct TLoadContext {
    TComponent& Root;
};

// When a live component's property goes into a written form definition.
enum class TStored {
    WhenChanged, // it differs from a freshly made object of the same class
    Always,
    Never, // it is implied by other properties (ParentFont by the font's)
};

// Where a property stands among its object's properties in a written form:
// the position first, then the others by name, then the events by name.
enum class TWriteOrder { Position, ByName, Event };

struct TPropertyInfo {
    std::string_view Name; // dotted for nested properties: "Font.Height"
    std::function<void(TComponent& Target, const TFormValue& Value, const TLoadContext& Context)> Set;
    std::function<TFormValue(const TComponent& Target)> Get;
    TStored Stored = TStored::WhenChanged;
    TWriteOrder Order = TWriteOrder::ByName;
    // A further condition for writing it, if any.
    bool (*StoredIf)(const TComponent& Target) = nullptr;
};

class TClassInfo;

// A published field of a form: filled with the child component of that name.
struct TFieldInfo {
    std::string_view Name;
    const TClassInfo& Class;
    void (*Assign)(TComponent& Form, TComponent* Value);
};

// A published method of a form: what an event property names.
struct TMethodInfo {
    std::string_view Name;
    void (*Invoke)(TComponent& Form, TObject* Sender);
};

// An event bound to a published method: kept as the event's target so that
// the method's name can be written back.
struct TBoundMethod {
    TComponent* Form;
    const TMethodInfo* Method;
    void operator()(TObject* Sender) const { Method->Invoke(*Form, Sender); }
};

// The description of one class: its name, its base, how to make one, and the
// properties, fields and methods published by this class itself. Lookups
// walk up to the base and ignore ASCII case, as names in form definitions do.
class TClassInfo {
public:
    using TFactory = std::unique_ptr<TComponent> (*)(TComponent* Owner);

    TClassInfo(std::string_view Name, const TClassInfo* Parent, TFactory Factory,
               std::vector<TPropertyInfo> Properties = {}, std::vector<TFieldInfo> Fields = {},
               std::vector<TMethodInfo> Methods = {});

    std::string_view Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent; }
    bool InheritsFrom(const TClassInfo& Other) const;
    bool CanCreate() const { return FFactory != nullptr; }
    std::unique_ptr<TComponent> Create(TComponent* Owner) const;

    const TPropertyInfo* FindProperty(std::string_view Name) const;
    const TFieldInfo* FindField(std::string_view Name) const;
    const TMethodInfo* FindMethod(std::string_view Name) const;
    // The fields this class itself publishes, not its bases'.
    const std::vector<TFieldInfo>& OwnFields() const { return FFields; }
    // Every property of the class and its bases, a redeclared one in the
    // derived class's form, in the order a written form lists them.
    std::vector<const TPropertyInfo*> PropertiesInWriteOrder() const;

private:
    std::string_view FName;
    const TClassInfo* FParent;
    TFactory FFactory;
    std::vector<TPropertyInfo> FProperties;
    std::vector<TFieldInfo> FFields;
    std::vector<TMethodInfo> FMethods;
};

template <class T>
std::unique_ptr<TComponent> CreateComponent(TComponent* Owner)
{
    return std::make_unique<T>(Owner);
}

// True when T itself declared its description (with COMPONENT_CLASS), not
// merely inherited its base's: otherwise T would look up its base's
// resource, fields and methods.
template <class T>
inline constexpr bool DeclaresOwnClass = std::is_same_v<decltype(&T::ClassType), const TClassInfo& (T::*)() const>;

// The description of T: name and base from its COMPONENT_CLASS line, a
// factory when T can be made from an owner alone.
template <class T>
TClassInfo DescribeClass(std::vector<TPropertyInfo> Properties = {}, std::vector<TFieldInfo> Fields = {},
                         std::vector<TMethodInfo> Methods = {})
{
    static_assert(DeclaresOwnClass<T>, "the class lacks its COMPONENT_CLASS line");
    const TClassInfo* Parent = nullptr;
    if constexpr (!std::is_same_v<typename T::inherited, TObject>)
        Parent = &T::inherited::StaticClass();
    TClassInfo::TFactory Factory = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*>)
        Factory = CreateComponent<T>;
    return TClassInfo(T::StaticName, Parent, Factory, std::move(Properties), std::move(Fields), std::move(Methods));
}

// A published field, named after its member: PUBLISHED_FIELD(TForm1, Button1).
template <auto Member>
struct TFieldOf;

template <class TOwner, class TValue, TValue* TOwner::*Member>
struct TFieldOf<Member> {
    static TFieldInfo Make(std::string_view Name)
    {
        return {Name, TValue::StaticClass(), [](TComponent& Form, TComponent* Value) {
                    static_cast<TOwner&>(Form).*Member = static_cast<TValue*>(Value);
                }};
    }
};

template <auto Method>
struct TMethodOf;

template <class TOwner, void (TOwner::*Method)(TObject*)>
struct TMethodOf<Method> {
    static TMethodInfo Make(std::string_view Name)
    {
        return {Name, [](TComponent& Form, TObject* Sender) { (static_cast<TOwner&>(Form).*Method)(Sender); }};
    }
};

#define PUBLISHED_FIELD(Class, Member) ::Framework::TFieldOf<&Class::Member>::Make(#Member)
#define PUBLISHED_METHOD(Class, Member) ::Framework::TMethodOf<&Class::Member>::Make(#Member)

// The classes a form definition may create by name.
class TClassRegistry {
public:
    TClassRegistry(std::initializer_list<const TClassInfo*> Classes) : FClasses(Classes) {}
    const TClassInfo* Find(std::string_view Name) const;

private:
    std::vector<const TClassInfo*> FClasses;
};

} // namespace Framework

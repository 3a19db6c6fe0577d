#pragma once

#include <initializer_list>
#include <memory>
#include <span>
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

// Plain functions rather than function objects, so that a class's
// properties are a constant table: nothing runs to make it.
struct TPropertyInfo {
    std::string_view Name; // dotted for nested properties: "Font.Height"
    void (*Set)(TComponent& Target, const TFormValue& Value, const TLoadContext& Context);
    TFormValue (*Get)(const TComponent& Target);
    TStored Stored = TStored::WhenChanged;
    TWriteOrder Order = TWriteOrder::ByName;
    // A further condition for writing it, if any.
    bool (*StoredIf)(const TComponent& Target) = nullptr;
};

class TClassInfo;

// A class's description as its StaticClass gives it: a function, since the
// description of another class is no constant where a table refers to it.
using TClassOf = const TClassInfo& (*)();

// A published field of a form: filled with the child component of that name.
struct TFieldInfo {
    std::string_view Name;
    TClassOf Class;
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
// properties, fields and methods published by this class itself, in tables
// that outlive it. Lookups walk up to the base and ignore ASCII case, as
// names in form definitions do.
class TClassInfo {
public:
    using TFactory = std::unique_ptr<TComponent> (*)(TComponent* Owner);

    constexpr TClassInfo(std::string_view Name, TClassOf Parent, TFactory Factory,
                         std::span<const TPropertyInfo> Properties = {}, std::span<const TFieldInfo> Fields = {},
                         std::span<const TMethodInfo> Methods = {})
        : FName(Name), FParent(Parent), FFactory(Factory), FProperties(Properties), FFields(Fields), FMethods(Methods)
    {
    }

    std::string_view Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent ? &FParent() : nullptr; }
    bool InheritsFrom(const TClassInfo& Other) const;
    bool CanCreate() const { return FFactory != nullptr; }
    std::unique_ptr<TComponent> Create(TComponent* Owner) const;

    const TPropertyInfo* FindProperty(std::string_view Name) const;
    const TFieldInfo* FindField(std::string_view Name) const;
    const TMethodInfo* FindMethod(std::string_view Name) const;
    // The fields this class itself publishes, not its bases'.
    std::span<const TFieldInfo> OwnFields() const { return FFields; }
    // Every property of the class and its bases, a redeclared one in the
    // derived class's form, in the order a written form lists them.
    std::vector<const TPropertyInfo*> PropertiesInWriteOrder() const;

private:
    std::string_view FName;
    TClassOf FParent;
    TFactory FFactory;
    std::span<const TPropertyInfo> FProperties;
    std::span<const TFieldInfo> FFields;
    std::span<const TMethodInfo> FMethods;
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
// factory when T can be made from an owner alone. The tables are static
// constants of StaticClass, as is what it makes of them:
//     static constexpr TPropertyInfo Properties[] = {...};
//     static constexpr TClassInfo Info = DescribeClass<TMemo>(Properties);
template <class T>
constexpr TClassInfo DescribeClass(std::span<const TPropertyInfo> Properties = {},
                                   std::span<const TFieldInfo> Fields = {}, std::span<const TMethodInfo> Methods = {})
{
    static_assert(DeclaresOwnClass<T>, "the class lacks its COMPONENT_CLASS line");
    TClassOf Parent = nullptr;
    if constexpr (!std::is_same_v<typename T::inherited, TObject>)
        Parent = &T::inherited::StaticClass;
    TClassInfo::TFactory Factory = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*>)
        Factory = CreateComponent<T>;
    return TClassInfo(T::StaticName, Parent, Factory, Properties, Fields, Methods);
}

// A published field, named after its member: PUBLISHED_FIELD(TForm1, Button1).
template <auto Member>
struct TFieldOf;

template <class TOwner, class TValue, TValue* TOwner::*Member>
struct TFieldOf<Member> {
    static constexpr TFieldInfo Make(std::string_view Name)
    {
        return {Name, &TValue::StaticClass, [](TComponent& Form, TComponent* Value) {
                    static_cast<TOwner&>(Form).*Member = static_cast<TValue*>(Value);
                }};
    }
};

template <auto Method>
struct TMethodOf;

template <class TOwner, void (TOwner::*Method)(TObject*)>
struct TMethodOf<Method> {
    static constexpr TMethodInfo Make(std::string_view Name)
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

#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/SysUtils.h"

struct TFormValue;
class TComponent;

// What a property setter may need beyond its value: the form being read,
// whose published methods event properties are bound to.
struct TLoadContext {
    TComponent& Root;
};

struct TPropertyInfo {
    std::string_view Name; // dotted for nested properties: "Font.Height"
    std::function<void(TComponent& Target, const TFormValue& Value, const TLoadContext& Context)> Apply;
};

// A published field of a form: filled with the child component of that name.
struct TFieldInfo {
    std::string_view Name;
    const TClassInfo& Class;
    std::function<void(TComponent& Form, TComponent* Value)> Assign;
};

// A published method of a form: what an event property names.
struct TMethodInfo {
    std::string_view Name;
    std::function<TNotifyEvent(TComponent& Form)> Bind;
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

// The classes a form definition may create by name.
class TClassRegistry {
public:
    TClassRegistry(std::initializer_list<const TClassInfo*> Classes) : FClasses(Classes) {}
    const TClassInfo* Find(std::string_view Name) const;

    // The framework's own controls.
    static const TClassRegistry& Standard();

private:
    std::vector<const TClassInfo*> FClasses;
};

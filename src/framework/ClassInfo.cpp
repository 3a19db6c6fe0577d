#include "framework/ClassInfo.h"

#include <algorithm>

#include "framework/Component.h"
#include "framework/Exception.h"

namespace Framework {

std::string_view TObject::ClassName() const
{
    return ClassType().Name();
}

bool TObject::InheritsFrom(const TClassInfo& Class) const
{
    return ClassType().InheritsFrom(Class);
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const
{
    for (const TClassInfo* Class = this; Class; Class = Class->Parent())
        if (Class == &Other)
            return true;
    return false;
}

std::unique_ptr<TComponent> TClassInfo::Create(TComponent* Owner) const
{
    // A class without a factory is abstract: it can be described and inherited from, but not
    // created.
    if (!FFactory)
        throw Exception("Cannot create an instance of abstract class " + std::string(FName));
    return FFactory(Owner);
}

namespace {

template <class TMember>
const TMember* FindByName(std::span<const TMember> List, std::string_view Name)
{
    auto It = std::find_if(List.begin(), List.end(), [&](const TMember& M) { return SameText(M.Name, Name); });
    return It == List.end() ? nullptr : &*It;
}

// Orders names as SameText compares them: ASCII letters without case.
bool NameLess(std::string_view A, std::string_view B)
{
    // Without the folding, "Zoom" would sort before "align", since capitals have lower codes.
    // Bytes outside A to Z, UTF-8 ones included, pass unchanged.
    auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
    return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(),
                                        [&](char X, char Y) { return Lower(X) < Lower(Y); });
}

} // namespace

const TPropertyInfo* TClassInfo::FindProperty(std::string_view Name) const
{
    for (const TClassInfo* Class = this; Class; Class = Class->Parent())
        if (const TPropertyInfo* Found = FindByName<TPropertyInfo>(Class->FProperties, Name))
            return Found;
    return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view Name) const
{
    for (const TClassInfo* Class = this; Class; Class = Class->Parent())
        if (const TFieldInfo* Found = FindByName<TFieldInfo>(Class->FFields, Name))
            return Found;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view Name) const
{
    for (const TClassInfo* Class = this; Class; Class = Class->Parent())
        if (const TMethodInfo* Found = FindByName<TMethodInfo>(Class->FMethods, Name))
            return Found;
    return nullptr;
}

std::vector<const TPropertyInfo*> TClassInfo::PropertiesInWriteOrder() const
{
    std::vector<const TPropertyInfo*> List;
    for (const TClassInfo* Class = this; Class; Class = Class->Parent())
        for (const TPropertyInfo& Property : Class->FProperties)
            if (FindProperty(Property.Name) == &Property)
                List.push_back(&Property);
    std::stable_sort(List.begin(), List.end(), [](const TPropertyInfo* A, const TPropertyInfo* B) {
        if (A->Order != B->Order)
            return A->Order < B->Order;
        // The position keeps its declared order: Left, Top, Width, Height.
        return A->Order != TWriteOrder::Position && NameLess(A->Name, B->Name);
    });
    return List;
}

const TClassInfo* TClassRegistry::Find(std::string_view Name) const
{
    auto It = std::find_if(FClasses.begin(), FClasses.end(),
                           [&](const TClassInfo* Class) { return SameText(Class->Name(), Name); });
    return It == FClasses.end() ? nullptr : *It;
}

} // namespace Framework

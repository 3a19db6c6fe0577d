/*
 * Implements how components are owned and named. An owner keeps its components in insertion order
 * and finds them by walking that list with SameText. A name is checked against the list on
 * renaming and again on insertion, because a component can be named before its owner holds it.
 */
#include "framework/Component.h"

#include <algorithm>

namespace Framework {

const TClassInfo& TComponent::StaticClass()
{
    // With TObject as the base, Parent stays null, which ends any walk up the class chain.
    static const TClassInfo Info = DescribeClass<TComponent>();
    return Info;
}

TComponent::~TComponent()
{
    DestroyComponents();
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        // Moved out first so the list never holds a dangling entry while
        // the component's destructor runs.
        std::unique_ptr<TComponent> Last = std::move(FComponents.back());
        FComponents.pop_back();
        Last.reset();
    }
}

bool IsValidIdent(std::string_view Name)
{
    auto IsAlpha = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
    auto IsAlnum = [&](char C) { return IsAlpha(C) || (C >= '0' && C <= '9'); };
    return !Name.empty() && IsAlpha(Name.front()) && std::all_of(Name.begin() + 1, Name.end(), IsAlnum);
}

void TComponent::SetName(std::string_view NewName)
{
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("\"" + std::string(NewName) + "\" is not a valid component name");
    if (FOwner && !NewName.empty()) {
        TComponent* Existing = FOwner->FindComponent(NewName);
        // Finding this component itself is no clash, so setting its current name again passes.
        if (Existing && Existing != this)
            throw EComponentError("A component named " + std::string(NewName) + " already exists");
    }
    FName = NewName;
}

TComponent* TComponent::FindComponent(std::string_view Name) const
{
    if (Name.empty())
        return nullptr;
    auto It = std::find_if(FComponents.begin(), FComponents.end(),
                           [&](const auto& C) { return SameText(C->Name(), Name); });
    return It == FComponents.end() ? nullptr : It->get();
}

void TComponent::Insert(std::unique_ptr<TComponent> Component)
{
    if (!Component || Component->FOwner != this)
        throw EComponentError("Component inserted into an owner it was not made for");
    // SetName sees just the components already inserted. If two are made for one owner and both
    // named Button1 beforehand, the second is refused here.
    if (!Component->FName.empty() && FindComponent(Component->FName))
        throw EComponentError("A component named " + Component->FName + " already exists");
    FComponents.push_back(std::move(Component));
}

} // namespace Framework

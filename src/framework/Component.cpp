#include "framework/Component.h"

#include <algorithm>

#include "framework/streaming/FormNames.h"

namespace Framework {

const TClassInfo& TComponent::StaticClass()
{
    static constexpr TClassInfo Info = DescribeClass<TComponent>();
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

void TComponent::SetName(std::string_view NewName)
{
    if (!NewName.empty() && !IsIdent(NewName))
        throw EComponentError("\"" + std::string(NewName) + "\" is not a valid component name");
    if (FOwner && !NewName.empty()) {
        TComponent* Existing = FOwner->FindComponent(NewName);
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

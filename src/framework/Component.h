#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/Exception.h"

namespace Framework {

class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A component belongs to its owner, which destroys it. Its constructor only
// records the owner; the owner takes the component with InsertComponent.
class TComponent : public TObject {
    COMPONENT_CLASS(TComponent, TObject)

public:
    explicit TComponent(TComponent* AOwner) : FOwner(AOwner) {}
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    // A name is empty or an identifier unique among the owner's components.
    void SetName(std::string_view NewName);

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(static_cast<std::size_t>(Index)).get(); }
    TComponent* FindComponent(std::string_view Name) const;

    // Takes ownership; Component must have been constructed with this owner.
    template <class T>
    T& InsertComponent(std::unique_ptr<T> Component)
    {
        T& Result = *Component;
        Insert(std::move(Component));
        return Result;
    }

    // Reading a form definition is done; settings that depend on each other apply now.
    virtual void Loaded() {}

protected:
    // Destroys the owned components, newest first; derived destructors call
    // it while they are still whole enough for the components to detach.
    void DestroyComponents();

private:
    void Insert(std::unique_ptr<TComponent> Component);

    TComponent* FOwner;
    std::string FName;
    std::vector<std::unique_ptr<TComponent>> FComponents;
};

} // namespace Framework

#pragma once

#include <functional>

namespace Framework {

class IEventDispatcher;

// Where every window message that means an event for the framework comes in.
// Handlers run through the framework's dispatcher, so no exception ever
// reaches a window procedure.
class TWin32EventHub {
public:
    void SetDispatcher(IEventDispatcher* Dispatcher) { FDispatcher = Dispatcher; }
    void Dispatch(const std::function<void()>& Handler) noexcept;

private:
    IEventDispatcher* FDispatcher = nullptr;
};

} // namespace Framework

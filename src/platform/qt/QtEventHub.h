#pragma once

#include <functional>

namespace Framework {

class IEventDispatcher;

// Where every Qt signal that means an event for the framework comes in, so
// that each runs through the framework's dispatcher.
class TQtEventHub {
public:
    void SetDispatcher(IEventDispatcher* Dispatcher) { FDispatcher = Dispatcher; }
    void Dispatch(const std::function<void()>& Handler) noexcept;

private:
    IEventDispatcher* FDispatcher = nullptr;
};

} // namespace Framework

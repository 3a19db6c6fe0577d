#pragma once

#include <functional>
#include <vector>

class IEventDispatcher;

// A native control that batches changes to its widget until the current
// event has been handled.
class IQtDeferredUpdate {
public:
    virtual void FlushUpdate() = 0;

protected:
    ~IQtDeferredUpdate() = default;
};

// Where every Qt signal that means an event for the framework comes in.
// Handlers run through the framework's dispatcher, so no exception ever
// reaches Qt's event loop; deferred widget updates are applied once the
// handler is done.
class TQtEventHub {
public:
    void SetDispatcher(IEventDispatcher* Dispatcher) { FDispatcher = Dispatcher; }
    void Dispatch(const std::function<void()>& Handler) noexcept;

    void Defer(IQtDeferredUpdate& Update);
    void Forget(IQtDeferredUpdate& Update);
    void FlushUpdates() noexcept;

private:
    IEventDispatcher* FDispatcher = nullptr;
    std::vector<IQtDeferredUpdate*> FPending;
    bool FFlushPosted = false;
};

/*
 * Runs toolkit events through the hub's dispatcher, or directly, swallowing exceptions, when none
 * is set.
 */
#include "framework/Native.h"

namespace Framework {

void DispatchEvent(IEventDispatcher* Dispatcher, const std::function<void()>& Handler) noexcept
{
    if (Dispatcher) {
        Dispatcher->Dispatch(Handler);
        return;
    }
    try {
        Handler();
    } catch (...) {
    }
}

void TEventHub::Dispatch(const std::function<void()>& Handler) noexcept
{
    DispatchEvent(FDispatcher, Handler);
}

bool TEventHub::MayClose(const std::function<bool()>& OnCloseQuery) noexcept
{
    // The assignment happens only after OnCloseQuery returns, so a throw leaves this true.
    bool Accepted = true;
    if (OnCloseQuery)
        Dispatch([&] { Accepted = OnCloseQuery(); });
    return Accepted;
}

} // namespace Framework

/*
 * Passes each handler to DispatchEvent with the dispatcher set at that moment.
 */
#include "platform/qt/QtEventHub.h"

#include "framework/Native.h"

namespace Framework {

void TQtEventHub::Dispatch(const std::function<void()>& Handler) noexcept
{
    DispatchEvent(FDispatcher, Handler);
}

} // namespace Framework

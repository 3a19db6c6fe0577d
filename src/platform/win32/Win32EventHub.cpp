/*
 * Passes handlers, with the dispatcher set beforehand, on to DispatchEvent.
 */
#include "platform/win32/Win32EventHub.h"

#include "framework/Native.h"

namespace Framework {

void TWin32EventHub::Dispatch(const std::function<void()>& Handler) noexcept
{
    DispatchEvent(FDispatcher, Handler);
}

} // namespace Framework

#include "platform/win32/Win32EventHub.h"

#include "platform/Native.h"

void TWin32EventHub::Dispatch(const std::function<void()>& Handler) noexcept
{
    if (FDispatcher) {
        FDispatcher->Dispatch(Handler);
        return;
    }
    // Without an application object nobody can report the failure; it must
    // still not unwind through the system's code.
    try {
        Handler();
    } catch (...) {
    }
}

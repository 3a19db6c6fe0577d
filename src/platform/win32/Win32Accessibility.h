#pragma once

#include "platform/win32/Win32Api.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct IAccPropServices;

namespace Framework {

// Names for assistive technology (a screen reader) through the system's
// accessibility property service. Loading that service costs the start-up
// tens of milliseconds, so names wait until Start: when the program first
// falls idle after showing a window (its frame is on the screen by then),
// or when a screen reader first asks.
class TWin32Accessibility {
public:
    TWin32Accessibility() = default;
    ~TWin32Accessibility();
    TWin32Accessibility(const TWin32Accessibility&) = delete;
    TWin32Accessibility& operator=(const TWin32Accessibility&) = delete;

    void SetName(HWND Window, std::string_view Name);
    // The window is going away: a name still waiting for it is dropped.
    void Forget(HWND Window);
    void Start();
    // A window is shown: Idle starts the names.
    void StartWhenIdle() { FDue = true; }
    // The message queue has run empty; false once nothing is left to do then.
    bool Idle()
    {
        if (FDue)
            Start();
        return !FStarted;
    }

private:
    void Apply(HWND Window, const std::wstring& Name);

    HMODULE FCom = nullptr;
    IAccPropServices* FServices = nullptr;
    bool FStarted = false;
    bool FDue = false;
    bool FComStarted = false;
    std::vector<std::pair<HWND, std::wstring>> FWaiting;
};

} // namespace Framework

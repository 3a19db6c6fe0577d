#pragma once

#include "platform/win32/Win32Api.h"

#include <string_view>

struct IAccPropServices;

// Names for assistive technology (a screen reader) through the system's
// accessibility property service, made on first use.
class TWin32Accessibility {
public:
    TWin32Accessibility() = default;
    ~TWin32Accessibility();
    TWin32Accessibility(const TWin32Accessibility&) = delete;
    TWin32Accessibility& operator=(const TWin32Accessibility&) = delete;

    void SetName(HWND Window, std::string_view Name);

private:
    bool Ready();

    IAccPropServices* FServices = nullptr;
    bool FTried = false;
    bool FComStarted = false;
};

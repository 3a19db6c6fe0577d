#pragma once

// What the Win32 backend's test programs check from inside Wine: each
// failure is printed as it happens, and the verdict last, "ok" or
// "FAILED", which the end-to-end tests read.

#include "platform/win32/Win32Api.h"

#include <cstdio>

#include "platform/win32/Win32Control.h"

namespace InsideChecks {

inline int& Failures()
{
    static int Count = 0;
    return Count;
}

inline void Check(bool Condition, const char* What)
{
    if (!Condition) {
        std::printf("failed: %s\n", What);
        ++Failures();
    }
}

// Says the verdict; the program's exit status.
inline int Verdict()
{
    std::printf("%s\n", Failures() ? "FAILED" : "ok");
    return Failures() ? 1 : 0;
}

inline HWND HandleOf(Framework::INativeControl& Control)
{
    return dynamic_cast<Framework::IWin32Control&>(Control).Handle();
}

} // namespace InsideChecks

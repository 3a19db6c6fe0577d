#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "Session.h"

// Each platform's end-to-end tests are a test program of their own
// (tests/e2e/CMakeLists.txt): e2e_linux_tests checks the Linux program,
// e2e_windows_tests the Windows programs under Wine, and the build labels
// each one's tests by it. A test of both platforms' programs is built into
// both, and each keeps the cases of its own platform's programs.
inline constexpr bool ChecksWindowsPrograms = ROWMIRROR_E2E_WINDOWS;

// The cases whose program (ProgramOf(Case)) is this platform's.
template <typename TCase, typename TProgramOf = std::identity>
std::vector<TCase> OfThisPlatform(std::initializer_list<TCase> Cases, TProgramOf ProgramOf = {})
{
    std::vector<TCase> Kept;
    for (const TCase& Case : Cases)
        if (std::invoke(ProgramOf, Case).Windows == ChecksWindowsPrograms)
            Kept.push_back(Case);
    return Kept;
}

#pragma once

#include <filesystem>

#include "Session.h"
#include "Wine.h"

// The Windows programs under test, for the tests of e2e_windows_tests,
// which the build labels "windows" (tests/e2e/CMakeLists.txt).

// The Windows builds: the programs that the presets win32 and win64 build,
// unless the environment names others (the release test names the ones it
// unpacked from its zips).
inline std::string WindowsBuild(const char* Variable, const std::string& InBuilds)
{
    return WineSetup::FromEnvironment(Variable).value_or(std::string(ROWMIRROR_WINDOWS_BUILDS) + "/" + InBuilds);
}

inline TProgramUnderTest Win64Program()
{
    return {"Win64", WindowsBuild("ROWMIRROR_WIN64_EXE", "win64/rowmirror.exe"), true};
}
// Runs under qemu-i386, several times slower than the others: every wait
// polls up to the hang limit, which leaves it room.
inline TProgramUnderTest Win32Program()
{
    return {"Win32", WindowsBuild("ROWMIRROR_WIN32_EXE", "win32/rowmirror.exe"), true};
}

// A test program of a Windows build (Build "Win64" or "Win32"), which that
// build puts next to its rowmirror.exe (tests/e2e/tabstop, tests/e2e/wine;
// the backend's GoogleTest program runs through WindowsGoogleTest.h).
inline TProgramUnderTest WindowsTestProgram(const std::string& Build, const std::string& FileName)
{
    return {Build, std::string(ROWMIRROR_WINDOWS_BUILDS) + "/" + (Build == "Win64" ? "win64/" : "win32/") + FileName,
            true};
}

// Test programs of the 64-bit build's own (tests/e2e/seam/).
inline TProgramUnderTest Win64SeamProgram()
{
    return {"Win64", WindowsBuild("ROWMIRROR_WIN64_SEAM_EXE", "win64/tests/seam_program.exe"), true};
}
inline TProgramUnderTest Win64StartupFailureProgram()
{
    return {"Win64", WindowsBuild("ROWMIRROR_WIN64_STARTUP_FAILURE_EXE", "win64/tests/startup_failure.exe"), true};
}

#pragma once

#include "Session.h"
#include "Wine.h"

// The Windows builds as the test run names them; an empty path when not.
inline TProgramUnderTest Win64Program()
{
    return {"Win64", WineSetup::FromEnvironment("ROWMIRROR_WIN64_EXE").value_or(""), true};
}
// Runs under qemu-i386, several times slower than the others: every wait
// polls up to the hang limit, which leaves it room.
inline TProgramUnderTest Win32Program()
{
    return {"Win32", WineSetup::FromEnvironment("ROWMIRROR_WIN32_EXE").value_or(""), true};
}

// Test programs built beside the 64-bit program (tests/e2e/seam/).
inline TProgramUnderTest Win64SeamProgram()
{
    return {"Win64", WineSetup::FromEnvironment("ROWMIRROR_WIN64_SEAM_EXE").value_or(""), true};
}
inline TProgramUnderTest Win64StartupFailureProgram()
{
    return {"Win64", WineSetup::FromEnvironment("ROWMIRROR_WIN64_STARTUP_FAILURE_EXE").value_or(""), true};
}

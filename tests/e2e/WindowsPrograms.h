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

#pragma once

#include <filesystem>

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

// A test program that the Windows build puts next to Program's executable
// (tests/e2e/tabstop, tests/e2e/wine); an empty path when Program has none.
inline TProgramUnderTest BesideProgram(const TProgramUnderTest& Program, const std::string& FileName)
{
    if (Program.Executable.empty())
        return {Program.Name, "", Program.Windows};
    return {Program.Name, (std::filesystem::path(Program.Executable).parent_path() / FileName).string(),
            Program.Windows};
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

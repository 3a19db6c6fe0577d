#pragma once

#include <cstdlib>
#include <string>

// The Linux program under test: the build tree's, unless ROWMIRROR_LINUX_EXE
// names another one. The release test points it at the program that the
// Debian package installed, so the installed program passes the same checks.
inline std::string LinuxProgram()
{
    const char* Named = std::getenv("ROWMIRROR_LINUX_EXE");
    return Named && *Named ? std::string(Named) : std::string(ROWMIRROR_BUILT_EXE);
}

#pragma once

#include "Session.h"
#include "Wine.h"

// The Windows builds as the test run names them; an empty path when not.
inline TProgramUnderTest Win64Program()
{
    return {"Win64", WineSetup::FromEnvironment("ROWMIRROR_WIN64_EXE").value_or(""), true};
}

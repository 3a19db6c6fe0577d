// The stack protector's guard, drawn before the first C++ constructor runs.
// libssp draws it in a constructor of its own through the CryptoAPI, which
// loads three libraries at start-up (bcrypt, crypt32, rsaenh: 6 % of the
// program's start under Wine), and keeps a guard it finds drawn already.
// The system's random number generator that the C runtime's rand_s uses
// needs none of them.

#include "platform/win32/Win32Api.h"

#include <ntsecapi.h>

extern "C" void* __stack_chk_guard;

namespace Framework {
namespace {

// Not protected itself: it changes the guard that a protected function's
// return would check. A guard left empty, should the generator fail, is
// libssp's to draw.
__attribute__((no_stack_protector)) int DrawStackGuard()
{
    RtlGenRandom(&__stack_chk_guard, sizeof __stack_chk_guard);
    return 0;
}

// The C runtime runs its C initialisers (.CRT$XI*) before any constructor.
__attribute__((section(".CRT$XIB"), used)) int (*const DrawStackGuardFirst)() = DrawStackGuard;

} // namespace
} // namespace Framework

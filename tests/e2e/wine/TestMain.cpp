// The backend's tests' start: GoogleTest's, and a crash that no handler
// caught ends the program at once, saying so, where Wine would start its
// debugger and wait on its crash window until the run's time is up.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

LONG WINAPI SayAndEnd(EXCEPTION_POINTERS* Exception)
{
    const EXCEPTION_RECORD& Record = *Exception->ExceptionRecord;
    std::printf("\ncrashed: exception %08lX at %p\n", static_cast<unsigned long>(Record.ExceptionCode),
                Record.ExceptionAddress);
    std::fflush(stdout);
    ExitProcess(3);
}

} // namespace

int main(int Count, char** Arguments)
{
    SetUnhandledExceptionFilter(SayAndEnd);
    testing::InitGoogleTest(&Count, Arguments);
    return RUN_ALL_TESTS();
}

// A message queue that fails (GetMessageW returns -1): the program says so
// in a box and ends with exit code 1, rather than ending silently as if its
// window had been closed. The failure is made by a stand-in for GetMessageW.

#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32MessageLoop.h"

namespace {

BOOL WINAPI FailingSource(LPMSG, HWND, UINT, UINT)
{
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
}

} // namespace

int main()
{
    const bool Quit = false;
    Framework::RunMessageLoop(Quit, [] { return false; }, FailingSource);
    return 0;
}

// The process start-up on Linux: what a C runtime's start-up does before it
// calls WinMain on Windows.

#include "platform/Application.h"
#include "platform/WinMain.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr int SW_SHOWNORMAL = 1;

} // namespace

int main(int Argc, char** Argv)
{
    TQtPlatform Platform(Argc, Argv, SW_SHOWNORMAL);
    int Result = 0;
    {
        TApplication App(Platform);
        Application = &App;
        char EmptyCommandLine[] = "";
        Result = WinMain(nullptr, nullptr, EmptyCommandLine, SW_SHOWNORMAL);
        Application = nullptr;
    }
    return Result;
}

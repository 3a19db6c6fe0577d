// The process start-up on Linux: what a C runtime's start-up does before it
// calls WinMain on Windows.

#include "platform/Application.h"
#include "platform/ShowCommands.h"
#include "platform/WinMain.h"
#include "platform/qt/QtPlatform.h"

int main(int Argc, char** Argv)
{
    TQtPlatform Platform(Argc, Argv, ShowCommand::Normal);
    int Result = 0;
    {
        TApplication App(Platform);
        Application = &App;
        char EmptyCommandLine[] = "";
        Result = WinMain(nullptr, nullptr, EmptyCommandLine, ShowCommand::Normal);
        Application = nullptr;
    }
    return Result;
}

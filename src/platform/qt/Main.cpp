// The process start-up on Linux: what a C runtime's start-up does before it
// calls WinMain on Windows.

#include "framework/Application.h"
#include "framework/ShowCommands.h"
#include "framework/WinMain.h"
#include "platform/qt/QtPlatform.h"

int main(int Argc, char** Argv)
{
    Framework::TQtPlatform Platform(Argc, Argv, Framework::ShowCommand::Normal);
    int Result = 0;
    {
        Framework::TApplication App(Platform);
        Framework::Application = &App;
        char EmptyCommandLine[] = "";
        Result = WinMain(nullptr, nullptr, EmptyCommandLine, Framework::ShowCommand::Normal);
        Framework::Application = nullptr;
    }
    return Result;
}

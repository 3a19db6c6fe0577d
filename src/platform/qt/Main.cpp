// The process start-up on Linux: what a C runtime's start-up does before it
// calls WinMain on Windows.

#include "framework/ApplicationScope.h"
#include "framework/ShowCommands.h"
#include "framework/WinMain.h"
#include "platform/qt/QtPlatform.h"

int main(int Argc, char** Argv)
{
    Framework::TQtPlatform Platform(Argc, Argv, Framework::ShowCommand::Normal);
    Framework::TApplicationScope Scope(Platform);
    char EmptyCommandLine[] = "";
    return WinMain(nullptr, nullptr, EmptyCommandLine, Framework::ShowCommand::Normal);
}

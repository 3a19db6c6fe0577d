// The process start-up on Linux: what a C runtime's start-up does before it
// calls WinMain on Windows.

#include <new>
#include <optional>

#include "framework/ApplicationScope.h"
#include "framework/ShowCommands.h"
#include "framework/WinMain.h"
#include "platform/qt/QtNativeCall.h"
#include "platform/qt/QtPlatform.h"

namespace {

// Before WinMain has its application object, and after it has gone, there
// is no box to tell of memory running out.
int RunWinMain(Framework::TQtPlatform& Platform)
{
    try {
        Framework::TApplicationScope Scope(Platform);
        char EmptyCommandLine[] = "";
        return WinMain(nullptr, nullptr, EmptyCommandLine, Framework::ShowCommand::Normal);
    } catch (const std::bad_alloc&) {
        Framework::ExitOutOfMemory();
    }
}

} // namespace

int main(int Argc, char** Argv)
{
    Framework::TFrameworkCall Ours;
    std::optional<Framework::TQtPlatform> Platform;
    {
        Framework::TQtCall Qt;
        Platform.emplace(Argc, Argv, Framework::ShowCommand::Normal);
    }
    const int Status = RunWinMain(*Platform);
    Framework::TQtCall Qt;
    Platform.reset();
    return Status;
}

#pragma once

#include "framework/Native.h"

namespace Framework {

// How the process was asked to show its main window (INativePlatform::
// StartupShowCommand), by the numbers Windows passes to WinMain; a backend
// reports what its system said, and the framework alone decides what each
// means. Not named SW_*: <windows.h> defines those as macros.
namespace ShowCommand {
inline constexpr int Normal = 1;
inline constexpr int ShowMinimized = 2;
inline constexpr int Maximized = 3;
inline constexpr int Minimize = 6;
inline constexpr int MinimizedNoActivate = 7;
inline constexpr int ForceMinimize = 11;
} // namespace ShowCommand

// The state the main form starts in. Every way of asking for a minimised
// start means the same to the user (the Windows shell's "start /min" sends
// 7, Wine's 2); what is neither minimised nor maximised starts normal.
constexpr TWindowState StartupWindowState(int Command)
{
    switch (Command) {
    case ShowCommand::Maximized:
        return TWindowState::wsMaximized;
    case ShowCommand::ShowMinimized:
    case ShowCommand::Minimize:
    case ShowCommand::MinimizedNoActivate:
    case ShowCommand::ForceMinimize:
        return TWindowState::wsMinimized;
    default:
        return TWindowState::wsNormal;
    }
}

} // namespace Framework

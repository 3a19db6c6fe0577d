#pragma once

namespace Framework {

// How the process was asked to show its main window (INativePlatform::
// StartupShowCommand), by the numbers Windows passes to WinMain. Not named
// SW_*: <windows.h> defines those as macros.
namespace ShowCommand {
inline constexpr int Normal = 1;
inline constexpr int Maximized = 3;
inline constexpr int MinimizedNoActivate = 7;
} // namespace ShowCommand

} // namespace Framework

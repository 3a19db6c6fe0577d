#pragma once

namespace Framework {

// Processes window messages until Quit is true, moving the keyboard focus
// between the controls of a window as a dialog does.
void RunMessageLoop(const bool& Quit);

} // namespace Framework

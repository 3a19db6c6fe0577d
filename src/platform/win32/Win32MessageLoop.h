#pragma once

#include <functional>

namespace Framework {

// Processes window messages until Quit is true, moving the keyboard focus
// between the controls of a window as a dialog does. OnIdle runs whenever
// the queue has run empty, before waiting for more, until it returns false.
void RunMessageLoop(const bool& Quit, const std::function<bool()>& OnIdle);

} // namespace Framework

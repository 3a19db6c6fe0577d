#pragma once

#include "platform/win32/Win32Api.h"

#include <functional>

namespace Framework {

// Processes window messages until Quit is true, moving the keyboard focus
// between the controls of a window as a dialog does. OnIdle runs whenever
// the queue has run empty, before waiting for more, until it returns false.
// Messages come from Source, which is GetMessageW but in tests; when it
// fails the program cannot go on: a box says why, and it ends with exit code 1.
using TMessageSource = BOOL(WINAPI*)(LPMSG, HWND, UINT, UINT);
void RunMessageLoop(const bool& Quit, const std::function<bool()>& OnIdle, TMessageSource Source = GetMessageW);

} // namespace Framework

#pragma once

#include "framework/Application.h"

namespace Framework {

// The process's application object for as long as the scope lives: made on
// Platform and set as the global Application, then taken down in the one
// order that works, its forms first, while it is still the global
// application, and the global cleared after. A platform's start-up, and
// every test or benchmark that runs as the program does, opens one.
class TApplicationScope {
public:
    explicit TApplicationScope(INativePlatform& Platform);
    ~TApplicationScope();
    TApplicationScope(const TApplicationScope&) = delete;
    TApplicationScope& operator=(const TApplicationScope&) = delete;

    TApplication& App() { return FApplication; }

private:
    TApplication FApplication;
    TApplication* FPrevious;
};

} // namespace Framework

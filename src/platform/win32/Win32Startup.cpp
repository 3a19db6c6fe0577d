// The process start-up on Windows: the C runtime calls WinMain itself, so the
// platform and the application object are made before it, while the
// executable's globals are constructed, and destroyed after it returns.

#include "platform/Application.h"
#include "platform/win32/Win32Platform.h"

namespace Framework {
namespace {

class TStartup {
public:
    TStartup() : FPlatform(std::make_unique<TWin32Platform>()), FApplication(*FPlatform) { Application = &FApplication; }
    ~TStartup() { Application = nullptr; }
    TStartup(const TStartup&) = delete;
    TStartup& operator=(const TStartup&) = delete;

private:
    std::unique_ptr<TWin32Platform> FPlatform;
    TApplication FApplication;
};

// Made before WinMain's function-local statics (the class descriptions), so
// destroyed after them: taking the forms down uses none of them.
TStartup Startup;

} // namespace
} // namespace Framework

// The process start-up on Windows: the C runtime calls WinMain itself, so the
// platform and the application object are made before it, while the
// executable's globals are constructed, and destroyed after it returns.

#include "framework/ApplicationScope.h"
#include "platform/win32/Win32FatalFailure.h"
#include "platform/win32/Win32PlatformFactory.h"

#include <exception>

namespace Framework {
namespace {

class TStartup {
public:
    // Nothing can catch what this throws (globals are being constructed), so
    // a failure is shown here and the process ends.
    TStartup()
    try : FPlatform(CreateWin32Platform()), FScope(*FPlatform) {
    } catch (const std::exception& E) {
        ReportStartupFailure(E.what());
    } catch (...) {
        ReportStartupFailure("");
    }
    TStartup(const TStartup&) = delete;
    TStartup& operator=(const TStartup&) = delete;

private:
    std::unique_ptr<INativePlatform> FPlatform;
    TApplicationScope FScope;
};

// Made before WinMain's function-local statics (the class descriptions), so
// destroyed after them: taking the forms down uses none of them.
TStartup Startup;

} // namespace
} // namespace Framework

#pragma once

// What GoogleTest's port (gtest/internal/gtest-port.h, which includes this
// first) needs told about the Windows builds.

#include <atomic>

// The build hides RTTI's feature macro from the standard library (see the
// top CMakeLists.txt), which then gives std::any no type() to print.
#define GTEST_HAS_RTTI 0

// GoogleTest makes its Notification, which only its own threads wait on, of
// std::mutex and std::condition_variable; this compiler's runtime, built
// for Win32 threads, has neither. The backend's tests start no thread, so
// nothing waits on it: a flag does.
#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { FNotified = true; }
    void WaitForNotification() const
    {
        while (!FNotified) {
        }
    }

private:
    std::atomic<bool> FNotified = false;
};

} // namespace testing::internal

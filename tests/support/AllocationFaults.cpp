/*
 * Tells the allocator which single allocation must fail. The first call marks its thread as the
 * main one and reads the plan from the environment; after that, this thread's allocations of the
 * wanted kind are counted while Armed is set, and the one whose number equals FailAt gets true.
 */
#include "AllocationFaults.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Framework {

namespace {

// Read once, at the first allocation, without allocating.
struct TFaultPlan {
    long FailAt = 0;
    const char* Mark = nullptr;
    bool AlignedOnly = false;
};

std::atomic<bool> Armed{false};
long Counted = 0;
// The process's first allocation is made on its main thread.
thread_local bool MainThread = false;
bool MainThreadKnown = false;

void Arm(int)
{
    Armed.store(true);
}

// Null, empty or non-numeric text gives 0, which turns the faults off; "12x" gives 12.
long ParseCount(const char* Text)
{
    long Value = 0;
    for (; Text && *Text >= '0' && *Text <= '9'; ++Text)
        Value = Value * 10 + (*Text - '0');
    return Value;
}

const TFaultPlan& Plan()
{
    static const TFaultPlan Read = [] {
        TFaultPlan Made;
        Made.FailAt = ParseCount(std::getenv("ROWMIRROR_FAIL_ALLOCATION"));
        Made.Mark = std::getenv("ROWMIRROR_FAIL_ALLOCATION_MARK");
        const char* Kind = std::getenv("ROWMIRROR_FAIL_ALLOCATION_KIND");
        Made.AlignedOnly = Kind && std::strcmp(Kind, "aligned") == 0;
        const char* ArmedNow = std::getenv("ROWMIRROR_FAIL_ALLOCATION_ARMED");
        if (ArmedNow && ArmedNow[0] == '0') {
            struct sigaction Action = {};
            Action.sa_handler = Arm;
            sigemptyset(&Action.sa_mask);
            // Without SA_RESTART the signal could make a blocked system call of the program fail
            // with EINTR.
            Action.sa_flags = SA_RESTART;
            sigaction(SIGUSR1, &Action, nullptr);
        } else {
            Armed.store(true);
        }
        return Made;
    }();
    return Read;
}

} // namespace

bool ThisAllocationFails(TAllocationKind Kind) noexcept
{
    // The plan's own initialisation guard allocates nothing on this C++
    // library, yet a nested call while it runs must not wait for itself.
    if (!MainThreadKnown) {
        MainThreadKnown = true;
        MainThread = true;
    }
    static thread_local bool Reading = false;
    if (Reading || !MainThread)
        return false;
    Reading = true;
    const TFaultPlan& Faults = Plan();
    Reading = false;
    if (Faults.FailAt <= 0 || !Armed.load(std::memory_order_relaxed))
        return false;
    if (Faults.AlignedOnly && Kind != TAllocationKind::Aligned)
        return false;
    // With FailAt 3 the first two counted calls pass, the third fails, and the fourth makes the
    // count 4 and passes again. Only the main thread gets here, so Counted needs no lock.
    if (++Counted != Faults.FailAt)
        return false;
    if (Faults.Mark) {
        // Plain system calls, because stdio may allocate and so come back into this function.
        int File = ::open(Faults.Mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (File >= 0)
            ::close(File);
    }
    return true;
}

} // namespace Framework

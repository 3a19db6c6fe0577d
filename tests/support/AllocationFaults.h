#pragma once

// A test build's program fails one chosen allocation, as told by its
// environment:
//   ROWMIRROR_FAIL_ALLOCATION=N       the Nth allocation (counted from 1) fails;
//   ROWMIRROR_FAIL_ALLOCATION_ARMED=0 counting starts at the first SIGUSR1;
//   ROWMIRROR_FAIL_ALLOCATION_MARK=F  the file F is made when it fails;
//   ROWMIRROR_FAIL_ALLOCATION_KIND=aligned  only aligned allocations count.
// Only the main thread's allocations count, so that the Nth is the same one
// on every run. Only the test build's program carries this; the shipped one
// never does.

namespace Framework {

enum class TAllocationKind { Plain, Aligned };

// Whether the allocation about to be made is the one to fail. Called by the
// allocator on every allocation; allocates nothing itself.
bool ThisAllocationFails(TAllocationKind Kind) noexcept;

} // namespace Framework

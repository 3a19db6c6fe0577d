// The C library's allocator, watched: an allocation that fails while Qt's
// code is on the stack ends the program at once (Qt would throw through its
// own frames, or go on with a null pointer), while one that fails in the
// framework's code fails as usual, as a std::bad_alloc that the framework
// reports. Every allocation of the process comes here, Qt's libraries' and
// the C++ library's too: the program's own definitions come first.
//
// Only a want of memory ends the program. A request that no memory could
// meet because it is wrong (a count times a size past the address space, an
// alignment that is no power of two) fails to its caller as the C library
// fails it, with the C library's error.

#include <cerrno>
#include <cstddef>

#include "platform/qt/QtNativeCall.h"

#ifdef ROWMIRROR_ALLOCATION_FAULTS
#include "AllocationFaults.h"
#endif

// The C library's own entry points, which call no allocator of ours; called
// through the global offset table, not a linkage stub, for one jump less
// on every allocation of the process.
#if defined(__GNUC__) && !defined(__clang__)
#define ROWMIRROR_NO_PLT [[gnu::noplt]]
#else
#define ROWMIRROR_NO_PLT
#endif
extern "C" {
ROWMIRROR_NO_PLT void* __libc_malloc(std::size_t Size);
ROWMIRROR_NO_PLT void* __libc_calloc(std::size_t Count, std::size_t Size);
ROWMIRROR_NO_PLT void* __libc_realloc(void* Block, std::size_t Size);
ROWMIRROR_NO_PLT void* __libc_memalign(std::size_t Alignment, std::size_t Size);
}

namespace {

// Out of line and cold, so that a success costs one test and no call.
[[gnu::cold, gnu::noinline]] void* Failed()
{
    if (errno == ENOMEM && !Framework::FrameworkOnStack())
        Framework::ExitOutOfMemory();
    return nullptr;
}

void* Checked(void* Block)
{
    if (__builtin_expect(Block == nullptr, 0))
        return Failed();
    return Block;
}

#ifdef ROWMIRROR_ALLOCATION_FAULTS
bool Injected(Framework::TAllocationKind Kind)
{
    if (!Framework::ThisAllocationFails(Kind))
        return false;
    errno = ENOMEM;
    return true;
}
#else
constexpr bool Injected(int)
{
    return false;
}
#endif

#ifdef ROWMIRROR_ALLOCATION_FAULTS
constexpr auto Plain = Framework::TAllocationKind::Plain;
constexpr auto Aligned = Framework::TAllocationKind::Aligned;
#else
constexpr int Plain = 0;
constexpr int Aligned = 0;
#endif

bool PowerOfTwo(std::size_t Value)
{
    return Value != 0 && (Value & (Value - 1)) == 0;
}

} // namespace

extern "C" {

void* malloc(std::size_t Size)
{
    return Checked(Injected(Plain) ? nullptr : __libc_malloc(Size));
}

void* calloc(std::size_t Count, std::size_t Size)
{
    std::size_t Total;
    if (__builtin_mul_overflow(Count, Size, &Total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return Checked(Injected(Plain) ? nullptr : __libc_calloc(Count, Size));
}

void* realloc(void* Block, std::size_t Size)
{
    // Shrinking to nothing frees the block and rightly gives no pointer.
    if (Block && Size == 0)
        return __libc_realloc(Block, Size);
    return Checked(Injected(Plain) ? nullptr : __libc_realloc(Block, Size));
}

// This C library's aligned_alloc is its memalign: any alignment is rounded
// up to a power of two, and one past half the address space is refused.
void* aligned_alloc(std::size_t Alignment, std::size_t Size)
{
    return Checked(Injected(Aligned) ? nullptr : __libc_memalign(Alignment, Size));
}

void* memalign(std::size_t Alignment, std::size_t Size)
{
    return Checked(Injected(Aligned) ? nullptr : __libc_memalign(Alignment, Size));
}

int posix_memalign(void** Block, std::size_t Alignment, std::size_t Size)
{
    if (Alignment % sizeof(void*) != 0 || !PowerOfTwo(Alignment / sizeof(void*)))
        return EINVAL;
    // It reports in its result and leaves errno as it was.
    int Saved = errno;
    void* Made = Checked(Injected(Aligned) ? nullptr : __libc_memalign(Alignment, Size));
    int Error = Made ? 0 : errno;
    errno = Saved;
    if (!Made)
        return Error;
    *Block = Made;
    return 0;
}

}

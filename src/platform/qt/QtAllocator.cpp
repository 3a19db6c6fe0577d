// The C library's allocator, watched: an allocation that fails while Qt's
// code is on the stack ends the program at once (Qt would throw through its
// own frames, or go on with a null pointer), while one that fails in the
// framework's code fails as usual, as a std::bad_alloc that the framework
// reports. Every allocation of the process comes here, Qt's libraries' and
// the C++ library's too: the program's own definitions come first.

#include <cstddef>

#include "platform/qt/QtNativeCall.h"

#ifdef ROWMIRROR_ALLOCATION_FAULTS
#include "AllocationFaults.h"
#endif

extern "C" {
void* __libc_malloc(std::size_t Size);
void* __libc_calloc(std::size_t Count, std::size_t Size);
void* __libc_realloc(void* Block, std::size_t Size);
}

namespace {

void* Checked(void* Block)
{
    if (!Block && !Framework::FrameworkOnStack())
        Framework::ExitOutOfMemory();
    return Block;
}

bool Injected()
{
#ifdef ROWMIRROR_ALLOCATION_FAULTS
    return Framework::ThisAllocationFails();
#else
    return false;
#endif
}

} // namespace

extern "C" {

void* malloc(std::size_t Size)
{
    return Checked(Injected() ? nullptr : __libc_malloc(Size));
}

void* calloc(std::size_t Count, std::size_t Size)
{
    return Checked(Injected() ? nullptr : __libc_calloc(Count, Size));
}

void* realloc(void* Block, std::size_t Size)
{
    // Shrinking to nothing frees the block and rightly gives no pointer.
    if (Block && Size == 0)
        return __libc_realloc(Block, Size);
    return Checked(Injected() ? nullptr : __libc_realloc(Block, Size));
}

}

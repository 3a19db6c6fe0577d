// The C++ runtime's throwing functions that the Windows build defines itself
// (src/platform/win32/Win32LeanRuntime.cpp): each throws what the program's
// catch clauses expect (a std::exception saying what the runtime's own
// would say; std::bad_alloc for memory), and the messages they format read
// as the runtime's; and the record of exceptions caught and in flight, which
// the build keeps itself too, holds them as the runtime's would.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/win32/Win32LeanRuntime.h"

using namespace Framework;

namespace {

// Out of the optimiser's sight, so that no call is folded away.
volatile std::size_t Three = 3;
const char* volatile NoText = nullptr;

enum class TCaught { LibraryError, BadAlloc, BadArrayNewLength, Nothing };

void PrintTo(TCaught Caught, std::ostream* Out)
{
    const char* const Names[] = {"a library error", "std::bad_alloc", "std::bad_array_new_length", "nothing expected"};
    *Out << Names[static_cast<int>(Caught)];
}

struct TCase {
    const char* Name;
    std::function<void()> Throw;
    TCaught Expected;
    std::string Message;
};

ELibraryError Formatted(const char* Format, ...)
{
    std::va_list Arguments;
    va_start(Arguments, Format);
    ELibraryError Error(Format, Arguments);
    va_end(Arguments);
    return Error;
}

TEST(TLeanRuntimeTest, ThrowsWhatTheProgramCatchesSayingWhatTheRuntimeWould)
{
    const std::string Longest = std::to_string(SIZE_MAX);
    const TCase Cases[] = {
        {"a substring past the end", [] { (void)std::string("ab").substr(Three); }, TCaught::LibraryError,
         "basic_string::substr: __pos (which is 3) > this->size() (which is 2)"},
        {"an element past the end", [] { (void)std::vector<int>(2).at(Three); }, TCaught::LibraryError,
         "vector::_M_range_check: __n (which is 3) >= this->size() (which is 2)"},
        {"a vector beyond its largest size",
         [] {
             std::vector<char> Vector;
             Vector.reserve(Vector.max_size() + Three);
         },
         TCaught::LibraryError, "vector::reserve"},
        {"a string from no text", [] { (void)std::string(NoText, Three); }, TCaught::LibraryError,
         "basic_string: construction from null is not valid"},
        {"more memory than there is",
         [] { (void)std::allocator<std::int64_t>().allocate(PTRDIFF_MAX / sizeof(std::int64_t) + Three); },
         TCaught::BadAlloc, "std::bad_alloc"},
        {"more elements than addresses",
         [] { (void)std::allocator<std::int64_t>().allocate(SIZE_MAX / sizeof(std::int64_t) + Three); },
         TCaught::BadArrayNewLength, "std::bad_array_new_length"},
        {"%% and a stray %", [] { throw Formatted("100%% or 100% %z"); }, TCaught::LibraryError, "100% or 100% %z"},
        {"the largest size", [] { throw Formatted("%zu", SIZE_MAX); }, TCaught::LibraryError, Longest},
        {"a message beyond the buffer", [] { throw Formatted("%s!", std::string(300, 'x').c_str()); },
         TCaught::LibraryError, std::string(255, 'x')},
        {"a plain message beyond the buffer", [] { throw ELibraryError(std::string(300, 'y')); },
         TCaught::LibraryError, std::string(255, 'y')},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TCaught Caught = TCaught::Nothing;
        std::string Message;
        try {
            Case.Throw();
        } catch (const std::bad_array_new_length& E) {
            Caught = TCaught::BadArrayNewLength;
            Message = E.what();
        } catch (const std::bad_alloc& E) {
            // The exact class: what an out-of-memory handler catches.
            Caught = typeid(E) == typeid(std::bad_alloc) ? TCaught::BadAlloc : TCaught::Nothing;
            Message = E.what();
        } catch (const std::exception& E) {
            Caught = dynamic_cast<const ELibraryError*>(&E) ? TCaught::LibraryError : TCaught::Nothing;
            Message = E.what();
        }
        EXPECT_EQ(Caught, Case.Expected);
        EXPECT_EQ(Message, Case.Message);
    }
}

// Counts the exceptions in flight when unwinding destroys it.
struct TUnwindWatch {
    int& InFlight;
    ~TUnwindWatch() { InFlight = std::uncaught_exceptions(); }
};

// A handler that throws and catches an exception of its own, then rethrows
// its first: the runtime must know which is whose.
TEST(TLeanRuntimeTest, KnowsWhichExceptionIsWhoseAcrossNestedHandlers)
{
    int InFlight = -1;
    std::string Order;
    try {
        try {
            TUnwindWatch Watch{InFlight};
            throw ELibraryError("outer ");
        } catch (const std::exception& Outer) {
            try {
                throw ELibraryError("inner ");
            } catch (const std::exception& Inner) {
                Order += Inner.what();
            }
            Order += Outer.what();
            throw;
        }
    } catch (const std::exception& Again) {
        Order += Again.what();
    }
    EXPECT_EQ(InFlight, 1) << "exceptions in flight while unwinding";
    EXPECT_EQ(Order, "inner outer outer ") << "a rethrow after a nested handler";
    EXPECT_EQ(std::uncaught_exceptions(), 0) << "nothing in flight afterwards";
    EXPECT_FALSE(std::current_exception()) << "nothing caught afterwards";
}

} // namespace

// Functions of the C++ runtime defined here under the runtime's own names,
// so that the linker never takes the runtime's definitions, nor what they
// bring with them, into the executable: tens of kilobytes each. The linker
// keeps every unwind table of an object it takes from the runtime, so the
// one function of an object that is used brings all the others along.

#include "platform/win32/Win32LeanRuntime.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <new>
#include <random>
#include <stdexcept>
#include <typeinfo>

namespace Framework {

ELibraryError::ELibraryError(std::string_view Message) noexcept
{
    const std::size_t Length = std::min(Message.size(), FText.size() - 1);
    std::copy_n(Message.data(), Length, FText.data());
    FText[Length] = '\0';
}

ELibraryError::ELibraryError(const char* Format, std::va_list Arguments) noexcept
{
    // Plain loops, which take fewer bytes than the library's helpers would:
    // every Windows program carries this.
    char* Out = FText.data();
    char* const End = Out + FText.size() - 1;
    for (const char* At = Format; *At != '\0' && Out < End; ++At) {
        if (At[0] == '%' && At[1] == 's') {
            for (const char* Text = va_arg(Arguments, const char*); *Text != '\0' && Out < End; ++Text)
                *Out++ = *Text;
            At += 1;
        } else if (At[0] == '%' && At[1] == 'z' && At[2] == 'u') {
            char Digits[20];
            int Count = 0;
            for (std::size_t Value = va_arg(Arguments, std::size_t); Value != 0 || Count == 0; Value /= 10)
                Digits[Count++] = static_cast<char>('0' + Value % 10);
            while (Count > 0 && Out < End)
                *Out++ = Digits[--Count];
            At += 2;
        } else {
            *Out++ = *At;
            if (At[0] == '%' && At[1] == '%')
                At += 1;
        }
    }
    *Out = '\0';
}

namespace {

// The arguments of a variadic function, ended on every way out of it.
struct TArguments {
    std::va_list List;
    ~TArguments() { va_end(List); }
};

} // namespace

} // namespace Framework

namespace __gnu_cxx {

// What ends the process when an exception escapes everything, or a noexcept
// function throws. The runtime's own handler prints the exception's type on
// the standard error, which a windowed program does not have, and needs the
// C++ name demangler and printf to do so. Every exception a handler lets out
// is shown in a box by the application's top-level catch; what still reaches
// here ends the process abnormally at once, as the default would after
// printing. (std::set_terminate would keep the default linked in.)
void __verbose_terminate_handler()
{
    std::abort();
}

} // namespace __gnu_cxx

// The exceptions caught and not yet finished with, and the number thrown and
// not yet caught, as the C++ ABI lays them out. The runtime keeps them per
// thread in emulated thread-local storage, whose code and start-up the
// executable would carry for them alone; this program throws and catches on
// one thread, its user interface's.
struct __cxxabiv1::__cxa_eh_globals {
    void* CaughtExceptions;
    unsigned int UncaughtExceptions;
};

namespace {

__cxxabiv1::__cxa_eh_globals ExceptionGlobals;

} // namespace

__cxxabiv1::__cxa_eh_globals* __cxxabiv1::__cxa_get_globals() noexcept
{
    return &ExceptionGlobals;
}

__cxxabiv1::__cxa_eh_globals* __cxxabiv1::__cxa_get_globals_fast() noexcept
{
    return &ExceptionGlobals;
}

// What the standard library's templates call to throw. The runtime defines
// them all in one object, whose string-carrying exceptions bring the
// reference-counted string in, so all of them are here: taking one from the
// runtime would bring its others along, twice defined.
void std::__throw_bad_alloc()
{
    throw std::bad_alloc();
}

void std::__throw_bad_array_new_length()
{
    throw std::bad_array_new_length();
}

void std::__throw_bad_cast()
{
    throw std::bad_cast();
}

void std::__throw_bad_typeid()
{
    throw std::bad_typeid();
}

void std::__throw_bad_exception()
{
    throw std::bad_exception();
}

void std::__throw_logic_error(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

void std::__throw_domain_error(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

void std::__throw_invalid_argument(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

void std::__throw_length_error(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

void std::__throw_out_of_range(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

void std::__throw_out_of_range_fmt(const char* Format, ...)
{
    Framework::TArguments Arguments;
    va_start(Arguments.List, Format);
    throw Framework::ELibraryError(Format, Arguments.List);
}

void std::__throw_runtime_error(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

void std::__throw_range_error(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

void std::__throw_overflow_error(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

void std::__throw_underflow_error(const char* Message)
{
    throw Framework::ELibraryError(Message);
}

// The old string overloads of std::random_device, which the runtime's
// reference-counted string code holds, call this, and the runtime's
// definition brings the whole random device. This program asks for no
// random device: should it one day, it learns so here.
void std::random_device::_M_init(const char*, std::size_t)
{
    throw Framework::ELibraryError("std::random_device is left out of this program's Windows build");
}

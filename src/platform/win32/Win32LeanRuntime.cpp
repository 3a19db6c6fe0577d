// Two functions of the C++ runtime defined here under the runtime's own
// names, so that the linker never takes the runtime's definitions, nor what
// they bring with them, into the executable: tens of kilobytes each.

#include <cstdlib>
#include <exception>
#include <random>
#include <stdexcept>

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

// The runtime's exception classes keep their message in the old reference-
// counted string, whose code also holds the old string overloads of
// std::random_device; those call this, and the runtime's definition brings
// the whole random device and a second full copy of the string code. This
// program asks for no random device: should it one day, it learns so here.
void std::random_device::_M_init(const char*, std::size_t)
{
    throw std::runtime_error("std::random_device is left out of this program's Windows build");
}

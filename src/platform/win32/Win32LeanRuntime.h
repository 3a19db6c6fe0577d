#pragma once

#include <array>
#include <cstdarg>
#include <exception>
#include <string_view>

namespace Framework {

// What the C++ runtime throws for its logic and runtime errors (an index
// past the end, a container beyond its largest size) in this program's
// Windows build, in place of std::logic_error, std::runtime_error and their
// kin: those keep their message in the runtime's old reference-counted
// string, whose code would come into the executable whole with them. It is
// caught as std::exception, as this program catches them, and says what the
// runtime's own would say; a message beyond its buffer is cut short.
class ELibraryError final : public std::exception {
public:
    explicit ELibraryError(std::string_view Message) noexcept;
    // Formats as the runtime does for its range errors: %s, %zu and %%.
    ELibraryError(const char* Format, std::va_list Arguments) noexcept;

    const char* what() const noexcept override { return FText.data(); }

private:
    std::array<char, 256> FText;
};

} // namespace Framework

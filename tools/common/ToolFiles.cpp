/*
 * Reads and writes whole files for the command-line tools. Both readers share one helper that
 * names the step that failed: one drops that and returns nullopt, the other puts it in an
 * exception. Writing goes through a temporary file that replaces the target only once it is
 * complete.
 */
#include "ToolFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "framework/Exception.h"

namespace Framework {

namespace {

std::optional<std::string> ReadAll(const std::filesystem::path& Path, const char** Failed)
{
    // Binary mode keeps the bytes as they are, with no line-end translation; an empty file gives
    // an empty string, not nullopt.
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        *Failed = "cannot open";
        return std::nullopt;
    }
    std::string Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    if (In.bad()) {
        *Failed = "cannot read";
        return std::nullopt;
    }
    return Bytes;
}

} // namespace

std::optional<std::string> TryReadFile(const std::filesystem::path& Path)
{
    const char* Failed = nullptr;
    return ReadAll(Path, &Failed);
}

std::string ReadFile(const std::filesystem::path& Path)
{
    const char* Failed = nullptr;
    std::optional<std::string> Bytes = ReadAll(Path, &Failed);
    if (!Bytes)
        throw Exception(Path.string() + ": " + Failed + ": " + std::strerror(errno));
    return std::move(*Bytes);
}

void WriteFileAtomically(const std::filesystem::path& Path, std::string_view Content)
{
    std::filesystem::path Temporary = Path;
    // Added to the full name, so out.bin becomes out.bin.tmp in the same directory, where a rename
    // need not cross file systems.
    Temporary += ".tmp";
    {
        std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
        if (!Out)
            throw Exception(Temporary.string() + ": cannot create: " + std::strerror(errno));
        Out.write(Content.data(), static_cast<std::streamsize>(Content.size()));
        // Closing flushes what is still buffered, so a late write error shows in the check below.
        Out.close();
        if (!Out) {
            std::error_code Ignored;
            std::filesystem::remove(Temporary, Ignored);
            throw Exception(Temporary.string() + ": cannot write");
        }
    }
    std::error_code Error;
    std::filesystem::rename(Temporary, Path, Error);
    if (Error) {
        std::error_code Ignored;
        std::filesystem::remove(Temporary, Ignored);
        throw Exception(Path.string() + ": cannot replace: " + Error.message());
    }
}

} // namespace Framework

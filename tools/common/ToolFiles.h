#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Framework {

// The whole file's bytes; nullopt when it cannot be opened or read.
std::optional<std::string> TryReadFile(const std::filesystem::path& Path);

// The whole file's bytes; throws Exception "PATH: cannot open: WHY" or
// "PATH: cannot read: WHY".
std::string ReadFile(const std::filesystem::path& Path);

// Writes beside the target and renames, so a failed run never leaves a
// half-written file where a build expects a whole one.
void WriteFileAtomically(const std::filesystem::path& Path, std::string_view Content);

} // namespace Framework

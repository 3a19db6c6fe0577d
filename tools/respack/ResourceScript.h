#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One `NAME TYPE "file"` line of a resource script.
struct TScriptEntry {
    std::string Name;
    std::string Type;
    std::string File;
    int Line = 0;
    int NameColumn = 0;
    int FileColumn = 0;
};

// Reads a whole script: one resource a line; blank lines and // comments are
// allowed. Throws Exception at the first fault, worded by SourceError.
std::vector<TScriptEntry> ParseScript(const std::filesystem::path& Script, std::string_view Text);

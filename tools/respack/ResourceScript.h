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
// allowed. Throws Exception at the first fault, worded by ErrorAt.
std::vector<TScriptEntry> ParseScript(const std::filesystem::path& Script, std::string_view Text);

// "SCRIPT:LINE:COLUMN: error: MESSAGE", as compilers word it, so editors can jump there.
std::string ErrorAt(const std::filesystem::path& Script, int Line, int Column, std::string_view Message);

/*
 * Turns the text of a resource script into a list of entries, stopping with an exception at the
 * first fault. ParseScript cuts the text into lines, numbers them and gives each to a fresh
 * TLineParser, which moves one position, FPos, from left to right over name, type and quoted file.
 * A line without an entry yields nullopt and is skipped; the others are checked against the
 * entries already collected before they join them.
 */
#include "ResourceScript.h"

#include <algorithm>
#include <optional>

#include "framework/Exception.h"
#include "framework/SourceError.h"
#include "framework/SysUtils.h"

using namespace Framework;

namespace fs = std::filesystem;

namespace {

bool IsIdentStart(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool IsIdentChar(char C)
{
    return IsIdentStart(C) || (C >= '0' && C <= '9');
}

// One line of `NAME TYPE "file"`, with an optional trailing // comment.
class TLineParser {
public:
    TLineParser(const fs::path& Script, int LineNo, std::string_view Line)
        : FScript(Script), FLineNo(LineNo), FLine(Line)
    {
    }

    std::optional<TScriptEntry> Parse()
    {
        SkipBlanks();
        if (AtLineEnd())
            return std::nullopt;
        TScriptEntry Entry;
        Entry.Line = FLineNo;
        Entry.NameColumn = Column();
        Entry.Name = Identifier("resource name");
        SkipBlanks();
        Entry.Type = Identifier("resource type");
        SkipBlanks();
        Entry.FileColumn = Column();
        Entry.File = QuotedFile();
        SkipBlanks();
        if (!AtLineEnd())
            Fail("expected end of line");
        return Entry;
    }

private:
    // Held by reference, as FLine is a view, so the script path and the text must outlive the
    // parser.
    const fs::path& FScript;
    int FLineNo;
    std::string_view FLine;
    std::size_t FPos = 0;

    // Counts bytes from 1, so a tab is one column and a multi-byte UTF-8 character several.
    int Column() const { return static_cast<int>(FPos) + 1; }
    bool AtEnd() const { return FPos >= FLine.size(); }
    // Call only after AtEnd() has returned false, since the index is not checked.
    char Current() const { return FLine[FPos]; }

    // Reports the column of FPos, so callers leave FPos on the offending character before calling.
    [[noreturn]] void Fail(std::string_view Message) const
    {
        throw Exception(SourceError(FScript.string(), FLineNo, Column(), Message));
    }

    void SkipBlanks()
    {
        while (!AtEnd() && (Current() == ' ' || Current() == '\t'))
            ++FPos;
    }

    // Tested only between tokens, which lets // inside the quotes stay part of the file name.
    bool AtLineEnd() const { return AtEnd() || FLine.substr(FPos).starts_with("//"); }

    std::string Identifier(std::string_view What)
    {
        if (AtEnd() || !IsIdentStart(Current()))
            Fail("expected " + std::string(What));
        std::size_t Start = FPos;
        while (!AtEnd() && IsIdentChar(Current()))
            ++FPos;
        return std::string(FLine.substr(Start, FPos - Start));
    }

    std::string QuotedFile()
    {
        if (AtEnd() || Current() != '"')
            Fail("expected file name in double quotes");
        ++FPos;
        std::string File;
        for (;;) {
            if (AtEnd())
                Fail("expected closing double quote");
            char C = Current();
            if (C == '"')
                break;
            if (C == '\0')
                Fail("expected a file name character");
            // A backslash must be doubled: "a\\b" gives a\b. The escaped character replaces C
            // after the closing-quote test, so \" adds a quote instead of ending the name.
            if (C == '\\') {
                ++FPos;
                if (AtEnd() || (Current() != '\\' && Current() != '"'))
                    Fail("expected \\ or \" after backslash");
                C = Current();
            }
            File += C;
            ++FPos;
        }
        if (File.empty())
            Fail("expected file name before closing double quote");
        ++FPos;
        return File;
    }
};

} // namespace

std::vector<TScriptEntry> ParseScript(const fs::path& Script, std::string_view Text)
{
    if (Text.starts_with("\xEF\xBB\xBF"))
        Text.remove_prefix(3);
    std::vector<TScriptEntry> Entries;
    int LineNo = 0;
    while (!Text.empty()) {
        std::size_t End = Text.find('\n');
        std::string_view Line = Text.substr(0, End);
        // The last line may lack a newline; then everything left is consumed, which ends the loop.
        Text.remove_prefix(End == std::string_view::npos ? Text.size() : End + 1);
        if (Line.ends_with('\r'))
            Line.remove_suffix(1);
        // Counted before parsing, so blank and comment lines keep the numbers in messages true to
        // the script.
        ++LineNo;
        std::optional<TScriptEntry> Entry = TLineParser(Script, LineNo, Line).Parse();
        if (!Entry)
            continue;
        // Name and type must both match, so one name may appear under several types.
        for (const TScriptEntry& Earlier : Entries)
            if (SameText(Earlier.Name, Entry->Name) && SameText(Earlier.Type, Entry->Type))
                throw Exception(SourceError(Script.string(), Entry->Line, Entry->NameColumn,
                                        "duplicate resource " + Entry->Name + " (" + Entry->Type +
                                            "), first listed on line " + std::to_string(Earlier.Line)));
        Entries.push_back(std::move(*Entry));
    }
    return Entries;
}

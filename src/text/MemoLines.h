#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// A memo's lines: one text with CR LF line breaks, and the revision of the
// box's text that they were last in step with. The box is a view of them:
// it tells of a change of its text by a new revision and is read only
// then, and the lines know what the box lacks of them: nothing, an end to
// append, or the whole text. While no box shows them they are a list, whose
// text ends every line, the last too; the next box is shown all of it.
class TMemoLines {
public:
    int Count() const;
    // 0 <= Index < Count(); good until the lines change.
    std::string_view Line(int Index) const;
    const std::string& Text() const { return FText; }

    // Replaces the lines; any line breaks end a line.
    void SetText(std::string_view Text);
    // Appends Line after the last line, which it ends first if needed; line
    // breaks in Line make lines of their own. The index of its last line.
    int Add(std::string_view Line);

    // Whether Text, whatever its line breaks, is the lines' text.
    bool Holds(std::string_view Text) const;
    // How many UTF-16 units the text takes, as a box counts them.
    std::size_t Utf16Length() const;

    // Whether a box, at Revision of its text, shows the lines as they are.
    bool ShownAt(std::uint64_t Revision) const { return !Changed() && FRevision == Revision; }
    // Whether the lines changed since a box last showed them.
    bool Changed() const { return FShown != FText.size(); }
    // What the box lacks at the end of what it shows, when the lines only
    // grew since; nothing when it is to show the whole text anew.
    std::optional<std::string_view> Appended() const;

    // The box's text, read at Revision: the lines are that now.
    void Load(std::string_view Text, std::uint64_t Revision);
    // The box shows the lines now, at Revision of its text.
    void Shown(std::uint64_t Revision);
    // What a box shows is not known: the lines are to be read from it again.
    void Unknown();
    // No box shows the lines: the next is shown all of them.
    void Unshown();

private:
    const std::vector<std::size_t>& Starts() const;

    std::string FText;
    std::optional<std::uint64_t> FRevision;
    bool FInBox = false;
    // How much at the start of FText the box shows; npos when the text was
    // replaced since.
    std::size_t FShown = std::string::npos;
    mutable std::optional<int> FCount;
    mutable std::optional<std::vector<std::size_t>> FStarts;
};

} // namespace Framework

#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace Framework {

// Where a text wraps into rows no wider than a width: after the last space
// that fits, or, in a word wider than the row, after the last character that
// fits (at least one character a row, never half a surrogate pair or a
// letter without its combining marks). CR LF, LF and CR end a line. Time and
// memory grow with the length of the text, however long its lines.
class TWrappedRows {
public:
    // The width of one UTF-16 unit as the box draws it.
    using TWidthOf = std::function<int(wchar_t)>;

    void Wrap(std::wstring_view Text, int Width, const TWidthOf& WidthOf);

    std::size_t Count() const { return FStarts.size(); }
    std::size_t Start(std::size_t Row) const { return FStarts[Row]; }
    // The end of Row's characters, before the line break that ends it.
    std::size_t End(std::size_t Row) const { return FEnds[Row]; }
    // The row that shows the caret at Position; a caret at a row's wrapped
    // end shows at the start of the next row.
    std::size_t RowOf(std::size_t Position) const;

private:
    std::vector<std::size_t> FStarts;
    std::vector<std::size_t> FEnds;
};

// Whether some line of Text is longer than Limit UTF-16 units.
bool HasLineLongerThan(std::wstring_view Text, std::size_t Limit);

} // namespace Framework

#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "text/TextBoundaries.h"

namespace Framework {

// Where a text wraps into rows no wider than a width: at the last place the
// boundaries let a row wrap (after a space, between ideographs) that fits,
// or, in a word wider than the row, after the last character that fits (at
// least one character a row, never half a surrogate pair or a letter
// without its combining marks). Spaces at a row's end hang past its edge.
// CR LF, LF and CR end a line. Time and memory grow with the length of the
// text, however long its lines.
class TWrappedRows {
public:
    // The width of one UTF-16 unit as the box draws it.
    using TWidthOf = std::function<int(wchar_t)>;

    // Boundaries must outlive the rows; plain rules until told.
    void SetBoundaries(const TTextBoundaries& Boundaries) { FBoundaries = &Boundaries; }

    void Wrap(std::wstring_view Text, int Width, const TWidthOf& WidthOf);

    // The rows that a change of the text replaced: Count new rows from First;
    // the rows after them are the old ones, moved. Moved says whether rows
    // came or went, so that those below show elsewhere.
    struct TRowChange {
        std::size_t First = 0;
        std::size_t Count = 0;
        bool Moved = false;
    };
    // The rows of Text (wrapped as before) after Removed units at From were
    // replaced by Inserted units: wrapped again from a little before the
    // change until they meet the old rows, so a key costs the same however
    // long the text.
    TRowChange Rewrap(std::wstring_view Text, std::size_t From, std::size_t Removed, std::size_t Inserted, int Width,
                      const TWidthOf& WidthOf);

    std::size_t Count() const { return FStarts.size(); }
    std::size_t Start(std::size_t Row) const { return FStarts[Row]; }
    // The end of Row's characters, before the line break that ends it.
    std::size_t End(std::size_t Row) const { return FEnds[Row]; }
    // The row that shows the caret at Position; a caret at a row's wrapped
    // end shows at the start of the next row.
    std::size_t RowOf(std::size_t Position) const;
    // The row that shows a caret at Position: the row before where the
    // caret at a wrap was put at its end.
    std::size_t RowOfCaret(std::size_t Position, bool AtRowEnd) const;
    // Whether Row wraps into the next (rather than ending at a line break or the text's end).
    bool Wraps(std::size_t Row) const { return Row + 1 < Count() && FStarts[Row + 1] == FEnds[Row]; }

private:
    static constexpr std::size_t NoRow = static_cast<std::size_t>(-1);
    // Wraps the row from Start: its End, and where the next row starts, or NoRow at the text's end.
    std::size_t WrapRow(std::wstring_view Text, std::size_t Start, int Width, const TWidthOf& WidthOf,
                        std::size_t& End);

    const TTextBoundaries* FBoundaries = nullptr;
    // The stops of the row being wrapped, kept to spare an allocation a row.
    std::vector<TTextBoundaries::TStop> FStops;
    std::vector<std::size_t> FStarts;
    std::vector<std::size_t> FEnds;
};

// Whether some line of Text is longer than Limit UTF-16 units.
bool HasLineLongerThan(std::wstring_view Text, std::size_t Limit);

} // namespace Framework

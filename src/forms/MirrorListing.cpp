/*
 * Lists the sample table and its mirrored copy in two line lists.
 */
#include "forms/MirrorListing.h"

#include "mirror/MirrorRows.h"
#include "framework/Strings.h"
#include "framework/SysUtils.h"

using Framework::Format;

namespace {

void AppendTable(TStrings& Lines, const TTable& Table)
{
    for (std::int32_t Value : Table)
        Lines.Add(Format("%d", {Value}));
}

} // namespace

void ListTableAndMirror(TStrings& Left, TStrings& Right)
{
    // Both lists are emptied before anything is added, so a repeated call replaces the old
    // listing.
    Left.Clear();
    Right.Clear();
    const TTable Working = SampleTable;
    TTable Result; // MirrorRows writes every element
    AppendTable(Left, Working);
    MirrorRows(Working, Result);
    AppendTable(Right, Result);
}

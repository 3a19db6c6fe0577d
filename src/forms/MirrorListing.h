#pragma once

namespace Framework {
class TStrings;
}
using Framework::TStrings;

// The button's whole action: empties both lists, lists the sample table in
// Left one number per line, then lists its row mirror in Right. Nothing is
// caught; lines appended before a failure stay.
void ListTableAndMirror(TStrings& Left, TStrings& Right);

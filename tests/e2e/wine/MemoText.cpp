// The Win32 memo's side of the seam's text calls from inside: what
// TextLength counts is what Text reads, in the EDIT and in the own box for
// long lines (tests/support/MemoTextLengths.h, which the Qt backend's test
// runs too). Prints one line per failed check and exits with 1 if any
// failed; run under Wine by the Windows test stage.

#include "platform/win32/Win32Api.h"

#include <string>

#include "InsideChecks.h"
#include "MemoTextLengths.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

int main()
{
    TWin32Platform Platform;
    auto Window = Platform.CreateFormWindow({});
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    CheckTextLengths(*Memo, [](bool Held, const std::string& What) { InsideChecks::Check(Held, What.c_str()); });
    return InsideChecks::Verdict();
}

// The Win32 memo's side of the seam's text calls from inside: what
// TextLength counts is what Text reads, in the EDIT and in the own box for
// long lines (tests/support/MemoTextLengths.h, which the Qt backend's test
// runs too).

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>

#include "MemoTextLengths.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

TEST(TMemoTextTest, LengthCountsWhatTextReads)
{
    TWin32Platform Platform;
    auto Window = Platform.CreateFormWindow({});
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    CheckTextLengths(*Memo, [](bool Held, const std::string& What) { EXPECT_TRUE(Held) << What; });
}

} // namespace

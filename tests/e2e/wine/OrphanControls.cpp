// A button and a memo whose window is destroyed before them, as Windows
// destroys a parent's children with it: each control must let go of its
// handle at once (never hold a dead one that a new window could get) and
// take every call from then on as a no-op (the calls are those of the Qt
// backend's orphan test, tests/support/OrphanSeamCalls.h). Also for a memo
// whose EDIT was replaced by a change of style.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HandleOf.h"
#include "OrphanSeamCalls.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

TEST(TOrphanControlsTest, LetGoOfWindowsDestroyedWithTheirParentAndTakeEveryCallAsANoOp)
{
    TWin32Platform Platform;
    auto Window = Platform.CreateFormWindow({});
    auto Other = Platform.CreateFormWindow({});
    auto Button = Platform.CreateButton(*Window, {});
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{});
    auto Remade = Platform.CreateMemo(*Window, TMemoStyle{});
    Window->SetVisible(true);
    Memo->SetText("gone soon");
    Memo->SetFocus();
    EXPECT_TRUE(Memo->Focused()) << "the memo takes the focus";
    HWND RemadeBefore = HandleOf(*Remade);
    Remade->SetStyle(TMemoStyle{TScrollStyle::ssBoth, false, true, false});
    EXPECT_TRUE(HandleOf(*Remade) && HandleOf(*Remade) != RemadeBefore) << "a change of wrapping makes a new EDIT";
    HWND ButtonWindow = HandleOf(*Button);
    HWND MemoWindow = HandleOf(*Memo);
    HWND RemadeWindow = HandleOf(*Remade);

    Window.reset();
    EXPECT_FALSE(IsWindow(ButtonWindow) || IsWindow(MemoWindow) || IsWindow(RemadeWindow))
        << "the children went with their window";
    EXPECT_EQ(HandleOf(*Button), nullptr) << "the button let go of its handle";
    EXPECT_EQ(HandleOf(*Memo), nullptr) << "the memo let go of its handle";
    EXPECT_EQ(HandleOf(*Remade), nullptr) << "the remade memo let go of its handle";

    CallEverySeamCallOnOrphans(*Button, *Memo, *Other,
                               [](bool Held, const std::string& What) { EXPECT_TRUE(Held) << What; });
    EXPECT_EQ(HandleOf(*Memo), nullptr) << "no call makes an EDIT without a parent";
    CallEverySeamCallOnOrphans(*Button, *Remade, *Other, [](bool Held, const std::string& What) {
        EXPECT_TRUE(Held) << "the remade memo: " << What;
    });
    EXPECT_EQ(HandleOf(*Remade), nullptr) << "no call makes a remade memo's EDIT without a parent";
}

} // namespace

// A button and a memo whose window is destroyed before them, as Windows
// destroys a parent's children with it: each control must let go of its
// handle at once (never hold a dead one that a new window could get) and
// take every call from then on as a no-op (the calls are those of the Qt
// backend's orphan test, tests/support/OrphanSeamCalls.h). Also for a memo
// whose EDIT was replaced by a change of style. Prints one line per failed
// check and exits with 1 if any failed; run under Wine by the Windows test
// stage.

#include "platform/win32/Win32Api.h"

#include <cstdio>
#include <memory>
#include <string>

#include "InsideChecks.h"
#include "OrphanSeamCalls.h"
#include "platform/win32/Win32Control.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;
using namespace InsideChecks;

int main()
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
    Check(Memo->Focused(), "the memo takes the focus");
    HWND RemadeBefore = HandleOf(*Remade);
    Remade->SetStyle(TMemoStyle{TScrollStyle::ssBoth, false, true, false});
    Check(HandleOf(*Remade) && HandleOf(*Remade) != RemadeBefore, "a change of wrapping makes a new EDIT");
    HWND ButtonWindow = HandleOf(*Button);
    HWND MemoWindow = HandleOf(*Memo);
    HWND RemadeWindow = HandleOf(*Remade);

    Window.reset();
    Check(!IsWindow(ButtonWindow) && !IsWindow(MemoWindow) && !IsWindow(RemadeWindow),
          "the children went with their window");
    Check(HandleOf(*Button) == nullptr, "the button let go of its handle");
    Check(HandleOf(*Memo) == nullptr, "the memo let go of its handle");
    Check(HandleOf(*Remade) == nullptr, "the remade memo let go of its handle");

    CallEverySeamCallOnOrphans(*Button, *Memo, *Other, [](bool Held, const std::string& What) {
        Check(Held, What.c_str());
    });
    Check(HandleOf(*Memo) == nullptr, "no call makes an EDIT without a parent");
    CallEverySeamCallOnOrphans(*Button, *Remade, *Other, [](bool Held, const std::string& What) {
        Check(Held, ("the remade memo: " + What).c_str());
    });
    Check(HandleOf(*Remade) == nullptr, "no call makes a remade memo's EDIT without a parent");

    Button.reset();
    Memo.reset();
    Remade.reset();
    Other.reset();
    return Verdict();
}

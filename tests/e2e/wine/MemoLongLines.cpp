// The Win32 memo's long-line rule from inside: whichever way a long line
// comes (the framework's calls, WM_SETTEXT, EM_REPLACESEL, WM_PASTE and
// queued characters from anyone, undo), the box that holds it is the backend's own, which wraps in
// linear time; the line it lands on counts, not only what arrives; the
// system's EDIT comes back once no line is long and no undo can bring one
// back. A box that cannot be made (refused here by a hook, as the system
// refuses when out of resources) leaves the old box and its text as they
// were. A memo whose window is gone takes every call as a no-op.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HandleOf.h"
#include "WindowPixels.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32Control.h"
#include "platform/win32/Win32Memo.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

std::wstring ClassOf(INativeControl& Control)
{
    wchar_t Name[64] = L"";
    GetClassNameW(HandleOf(Control), Name, 64);
    return Name;
}

bool IsEdit(INativeControl& Control)
{
    return _wcsicmp(ClassOf(Control).c_str(), L"Edit") == 0;
}

LRESULT CALLBACK RefuseWindows(int Code, WPARAM WParam, LPARAM LParam)
{
    return Code == HCBT_CREATEWND ? 1 : CallNextHookEx(nullptr, Code, WParam, LParam);
}

// While it lives, no window can be made on this thread.
class TNoNewWindows {
public:
    TNoNewWindows() : FHook(SetWindowsHookExW(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId())) {}
    ~TNoNewWindows() { UnhookWindowsHookEx(FHook); }
    TNoNewWindows(const TNoNewWindows&) = delete;
    TNoNewWindows& operator=(const TNoNewWindows&) = delete;

private:
    HHOOK FHook;
};

const std::size_t Long = TWin32Memo::LongestWrappedLine + 1;

class TMemoLongLinesTest : public testing::Test {
protected:
    TWin32Platform Platform;
    std::unique_ptr<INativeWindow> Window = Platform.CreateFormWindow({});
};

TEST_F(TMemoLongLinesTest, GoToTheOwnBoxWhicheverWayTheyComeAndLeaveItOnceNoneIsLeft)
{
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    HWND Box = HandleOf(*Memo);
    const std::wstring LongLine(Long, L'y');

    SendMessageW(Box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(LongLine.c_str()));
    EXPECT_TRUE(!IsEdit(*Memo) && Memo->Text() == std::string(Long, 'y'))
        << "WM_SETTEXT of a long line goes to the own box";
    SendMessageW(HandleOf(*Memo), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"short"));
    EXPECT_TRUE(IsEdit(*Memo) && Memo->Text() == "short") << "WM_SETTEXT of short lines brings the EDIT back";

    // Lines that grow past the limit by pieces, each short.
    const std::string Piece(TWin32Memo::LongestWrappedLine / 2, 'p');
    Memo->SetText("");
    Memo->AppendText(Piece);
    EXPECT_TRUE(IsEdit(*Memo)) << "half the limit stays in the EDIT";
    Memo->AppendText(Piece + "pp");
    EXPECT_FALSE(IsEdit(*Memo)) << "appended pieces that make one long line go to the own box";
    Memo->SetText(Piece + Piece + "\r\n");
    EXPECT_TRUE(IsEdit(*Memo)) << "a line at the limit stays in the EDIT";
    SendMessageW(HandleOf(*Memo), EM_SETSEL, 5, 5);
    SendMessageW(HandleOf(*Memo), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"xy"));
    EXPECT_FALSE(IsEdit(*Memo)) << "EM_REPLACESEL of two letters into a full line goes to the own box";

    // A paste into a selection, undone and typed over.
    Memo->SetText("abc");
    EXPECT_TRUE(WriteClipboardText(nullptr, LongLine)) << "the clipboard takes the long line";
    SendMessageW(HandleOf(*Memo), EM_SETSEL, 0, -1);
    SendMessageW(HandleOf(*Memo), WM_PASTE, 0, 0);
    EXPECT_TRUE(!IsEdit(*Memo) && Memo->Text().size() == Long) << "WM_PASTE of a long line goes to the own box";
    SendMessageW(HandleOf(*Memo), WM_UNDO, 0, 0);
    Pump();
    EXPECT_EQ(Memo->Text(), "abc") << "undo takes the paste back";
    EXPECT_FALSE(IsEdit(*Memo)) << "the own box stays while undoing again would bring the long line back";
    SendMessageW(HandleOf(*Memo), EM_SETSEL, 3, 3);
    SendMessageW(HandleOf(*Memo), WM_CHAR, 'd', 1);
    Pump();
    EXPECT_TRUE(IsEdit(*Memo) && Memo->Text() == "abcd") << "typing with no long line in reach brings the EDIT back";
    SendMessageW(HandleOf(*Memo), EM_SETSEL, 0, -1);
    SendMessageW(HandleOf(*Memo), WM_PASTE, 0, 0);
    SendMessageW(HandleOf(*Memo), EM_SETSEL, 0, -1);
    SendMessageW(HandleOf(*Memo), WM_CLEAR, 0, 0);
    SendMessageW(HandleOf(*Memo), WM_UNDO, 0, 0);
    Pump();
    EXPECT_EQ(Memo->Text().size(), Long) << "undo brings back a long line deleted in the own box";

    // A box that does not wrap keeps its long lines in an EDIT.
    auto Sideways = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssBoth, false, true, false});
    Sideways->SetText(std::string(Long, 's'));
    EXPECT_TRUE(IsEdit(*Sideways) && Sideways->Text().size() == Long) << "a memo without word wrap keeps the EDIT";
}

// Characters queued faster than the box takes them, as another program may
// post them to a box without the focus: the own box takes over at the one
// that makes the line long, not once the EDIT has laid the growing line out
// for every one after it, and those still queued for the EDIT follow.
TEST_F(TMemoLongLinesTest, QueuedCharactersGoToTheOwnBoxAsTheLineGrowsLong)
{
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    const std::size_t Count = 2 * TWin32Memo::LongestWrappedLine;
    for (std::size_t Each = 0; Each < Count; ++Each)
        PostMessageW(HandleOf(*Memo), WM_CHAR, 'q', 1);
    // The characters alone: whatever the memo posts to itself behind them waits.
    MSG Message;
    while (PeekMessageW(&Message, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE))
        DispatchMessageW(&Message);
    EXPECT_FALSE(IsEdit(*Memo)) << "queued characters go to the own box as the line grows long";
    EXPECT_TRUE(Memo->Text() == std::string(Count, 'q')) << "every queued character arrives, in order";
    Pump();
}

TEST_F(TMemoLongLinesTest, ABoxThatCannotBeMadeLeavesTheOldOneAndItsText)
{
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    Memo->SetText("kept\r\n");
    HWND Box = HandleOf(*Memo);
    const std::wstring LongLine(Long, L'y');
    {
        TNoNewWindows Refused;
        bool Thrown = false;
        try {
            Memo->SetText(std::string(Long, 'y'));
        } catch (const std::exception&) {
            Thrown = true;
        }
        EXPECT_TRUE(Thrown) << "SetText says so when the box for a long line cannot be made";
        EXPECT_TRUE(HandleOf(*Memo) == Box && IsWindow(Box) && Memo->Text() == "kept\r\n")
            << "a failed SetText leaves the old box and its text";
        Thrown = false;
        try {
            Memo->AppendText(std::string(Long, 'y'));
        } catch (const std::exception&) {
            Thrown = true;
        }
        EXPECT_TRUE(Thrown && HandleOf(*Memo) == Box && Memo->Text() == "kept\r\n")
            << "a failed AppendText leaves the old box and its text";
        const LRESULT Set = SendMessageW(Box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(LongLine.c_str()));
        EXPECT_TRUE(Set == FALSE && HandleOf(*Memo) == Box && Memo->Text() == "kept\r\n")
            << "WM_SETTEXT that would need a new box refuses and leaves the old one";
        EXPECT_TRUE(WriteClipboardText(nullptr, LongLine)) << "the clipboard takes the long line";
        SendMessageW(Box, WM_PASTE, 0, 0);
        EXPECT_TRUE(HandleOf(*Memo) == Box && Memo->Text() == "kept\r\n")
            << "a paste that would need a new box pastes nothing";
        bool StyleThrown = false;
        try {
            Memo->SetStyle(TMemoStyle{TScrollStyle::ssBoth, true, true, false});
        } catch (const std::exception&) {
            StyleThrown = true;
        }
        EXPECT_TRUE(StyleThrown && HandleOf(*Memo) == Box && Memo->Text() == "kept\r\n")
            << "a failed change of style leaves the old box and its text";
    }
    Memo->SetText(std::string(Long, 'y'));
    EXPECT_TRUE(HandleOf(*Memo) != Box && !IsWindow(Box) && !IsEdit(*Memo) && Memo->Text().size() == Long)
        << "once boxes can be made again, the long line goes to the own box";
}

TEST_F(TMemoLongLinesTest, AMemoWhoseWindowIsGoneTakesEveryCallAsANoOp)
{
    auto Memo = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    Memo->SetText(std::string(Long, 'y'));
    auto Edit = Platform.CreateMemo(*Window, TMemoStyle{TScrollStyle::ssVertical, true, true, false});
    Window.reset();
    for (INativeMemo* Each : {Memo.get(), Edit.get()}) {
        EXPECT_EQ(HandleOf(*Each), nullptr) << "a memo lets go of its box gone with the parent";
        Each->SetText(std::string(Long, 'z'));
        Each->SetText("short");
        Each->AppendText(std::string(Long, 'z'));
        Each->SetStyle(TMemoStyle{TScrollStyle::ssBoth, true, true, false});
        EXPECT_TRUE(HandleOf(*Each) == nullptr && Each->Text().empty())
            << "a memo without a box makes none and holds nothing";
    }
}

} // namespace

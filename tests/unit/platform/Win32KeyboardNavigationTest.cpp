// What a key means to a form of the Win32 backend before the focused
// control sees it, as the message loop asks: each row a key, the control
// with the focus, and what is done; and which key a caption marks as its
// accelerator.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/CaptionMarks.h"
#include "platform/win32/Win32KeyboardNavigation.h"

using namespace Framework;

namespace {

struct TKeyCase {
    const char* Name;
    TKeyStroke Stroke;
    TKeyTaker Taker;
    TKeyAction Action;
};

constexpr TKeyStroke Press(TNavigationKey Key)
{
    return {.Key = Key};
}
constexpr TKeyStroke Release(TNavigationKey Key)
{
    return {.Key = Key, .Down = false};
}
constexpr TKeyStroke Held(TNavigationKey Key)
{
    return {.Key = Key, .Repeat = true};
}
constexpr TKeyStroke Shift(TKeyStroke Stroke)
{
    Stroke.Shift = true;
    return Stroke;
}
constexpr TKeyStroke Ctrl(TKeyStroke Stroke)
{
    Stroke.Control = true;
    return Stroke;
}
constexpr TKeyStroke Alt(TKeyStroke Stroke)
{
    Stroke.Alt = true;
    return Stroke;
}

constexpr TKeyTaker Form{};
constexpr TKeyTaker Button{.Kind = TKeyTakerKind::Button};
constexpr TKeyTaker DisabledButton{.Kind = TKeyTakerKind::Button, .Enabled = false};
constexpr TKeyTaker PressedButton{.Kind = TKeyTakerKind::Button, .Pressed = true};
constexpr TKeyTaker Memo{.Kind = TKeyTakerKind::TextBox};
constexpr TKeyTaker TabMemo{.Kind = TKeyTakerKind::TextBox, .WantsTab = true};
constexpr TKeyTaker NoReturnMemo{.Kind = TKeyTakerKind::TextBox, .WantsReturn = false};

using enum TNavigationKey;
using enum TKeyAction;

const TKeyCase Cases[] = {
    // Tab moves on from any control but one that takes it, Shift+Tab back;
    // with Ctrl or Alt (AltGr too) it is not the form's.
    {"TabOnAButton", Press(Tab), Button, FocusNext},
    {"TabOnTheForm", Press(Tab), Form, FocusNext},
    {"TabInAMemo", Press(Tab), Memo, FocusNext},
    {"ShiftTabInAMemo", Shift(Press(Tab)), Memo, FocusPrevious},
    {"HeldTabGoesOn", Held(Tab), Button, FocusNext},
    {"TabInAMemoThatTakesIt", Press(Tab), TabMemo, Pass},
    {"ShiftTabInAMemoThatTakesIt", Shift(Press(Tab)), TabMemo, Pass},
    {"CtrlTabInAMemo", Ctrl(Press(Tab)), Memo, Pass},
    {"CtrlTabOnAButton", Ctrl(Press(Tab)), Button, Pass},
    {"AltGrTab", Ctrl(Alt(Press(Tab))), Button, Pass},
    {"TabLetGo", Release(Tab), Button, Pass},

    // Enter presses a button at once, with any modifier, once while held;
    // a disabled one drops it. Space presses it natively and clicks when
    // let go, if it is still pressed.
    {"EnterOnAButton", Press(Enter), Button, Click},
    {"CtrlEnterOnAButton", Ctrl(Press(Enter)), Button, Click},
    {"HeldEnterOnAButton", Held(Enter), Button, Drop},
    {"EnterOnADisabledButton", Press(Enter), DisabledButton, Drop},
    {"EnterLetGoOnAButton", Release(Enter), Button, Pass},
    {"SpaceOnAButton", Press(Space), Button, Pass},
    {"HeldSpaceOnAPressedButton", Held(Space), PressedButton, Pass},
    {"SpaceLetGoOnAPressedButton", Release(Space), PressedButton, LetGo},
    {"SpaceLetGoOnAButtonNotPressed", Release(Space), Button, Pass},
    {"EnterOnTheForm", Press(Enter), Form, Pass},

    // The arrows move on from a button, Left and Up back, held or not; the
    // form and a memo keep them.
    {"RightOnAButton", Press(Right), Button, FocusNext},
    {"DownOnAButton", Press(Down), Button, FocusNext},
    {"LeftOnAButton", Press(Left), Button, FocusPrevious},
    {"UpOnAButton", Held(Up), Button, FocusPrevious},
    {"ShiftRightOnAButton", Shift(Press(Right)), Button, FocusNext},
    {"RightLetGoOnAButton", Release(Right), Button, Pass},
    {"RightInAMemo", Press(Right), Memo, Pass},
    {"UpInAMemo", Press(Up), Memo, Pass},
    {"LeftOnTheForm", Press(Left), Form, Pass},

    // Enter goes into a memo that takes it and nowhere in one that does not.
    {"EnterInAMemo", Press(Enter), Memo, Pass},
    {"EnterInAMemoWithoutReturns", Press(Enter), NoReturnMemo, Drop},
    {"CtrlEnterInAMemoWithoutReturns", Ctrl(Press(Enter)), NoReturnMemo, Drop},
    {"SpaceInAMemo", Press(Space), Memo, Pass},

    // Ctrl+A selects everything, Ctrl+V and Shift+Insert paste through
    // WM_PASTE; AltGr and other modifiers leave the keys to the box.
    {"CtrlA", Ctrl(Press(A)), Memo, SelectAll},
    {"CtrlShiftA", Shift(Ctrl(Press(A))), Memo, SelectAll},
    {"AltGrA", Ctrl(Alt(Press(A))), Memo, Pass},
    {"PlainA", Press(A), Memo, Pass},
    {"CtrlAOnAButton", Ctrl(Press(A)), Button, Pass},
    {"CtrlALetGo", Ctrl(Release(A)), Memo, Pass},
    {"CtrlV", Ctrl(Press(V)), Memo, Paste},
    {"CtrlShiftV", Shift(Ctrl(Press(V))), Memo, Pass},
    {"AltGrV", Ctrl(Alt(Press(V))), Memo, Pass},
    {"ShiftInsert", Shift(Press(Insert)), Memo, Paste},
    {"CtrlShiftInsert", Ctrl(Shift(Press(Insert))), Memo, Pass},
    {"PlainInsert", Press(Insert), Memo, Pass},

    {"OtherKeyOnAButton", Press(Other), Button, Pass},
    {"OtherKeyInAMemo", Ctrl(Press(Other)), Memo, Pass},
};

class TKeyboardNavigationTest : public testing::TestWithParam<TKeyCase> {};

TEST_P(TKeyboardNavigationTest, DoesWhatTheKeyMeans)
{
    EXPECT_EQ(KeyActionFor(GetParam().Stroke, GetParam().Taker), GetParam().Action);
}

INSTANTIATE_TEST_SUITE_P(, TKeyboardNavigationTest, testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace

namespace {

// The character after a caption's first single '&' is its accelerator key.
TEST(TAcceleratorTest, IsTheCharacterAfterTheFirstSingleAmpersand)
{
    const struct {
        std::wstring_view Caption;
        std::optional<std::size_t> At;
    } Cases[] = {
        {L"&Press", 1},      {L"Save &as", 6},    {L"&One &Two", 1},  {L"A&&B", std::nullopt},
        {L"A&&&B", 4},       {L"&&&&x", std::nullopt}, {L"End&", std::nullopt}, {L"", std::nullopt},
        {L"Press", std::nullopt}, {L"&\u00e9t\u00e9", 1},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(AcceleratorIn(Case.Caption), Case.At) << "case " << &Case - Cases;
}

} // namespace

#pragma once

// What a key means to a form of the Win32 backend before the control with
// the focus sees it: moving the focus on, pressing a button, or one of the
// commands a text box takes from the message loop. Plain C++ without
// <windows.h>: the message loop reads the key and the focused control into
// these terms and carries out the answer, so the rules are tested on every
// platform.

namespace Framework {

// The keys the rules know; every other key is Other.
enum class TNavigationKey { Other, Tab, Enter, Space, Left, Right, Up, Down, A, V, Insert };

// A key pressed (or repeated while held) or let go, with the modifiers
// held at the time.
struct TKeyStroke {
    TNavigationKey Key = TNavigationKey::Other;
    bool Down = true;
    bool Repeat = false;
    bool Shift = false;
    bool Control = false;
    bool Alt = false;
};

enum class TKeyTakerKind { Other, Button, TextBox };

// What the control with the focus says of itself. A button tells whether
// it can be pressed and whether Space holds it pressed now.
struct TKeyTaker {
    TKeyTakerKind Kind = TKeyTakerKind::Other;
    bool WantsTab = false;
    bool WantsReturn = true;
    bool Enabled = true;
    bool Pressed = false;
};

enum class TKeyAction {
    // The control gets the key.
    Pass,
    // No one does.
    Drop,
    FocusNext,
    FocusPrevious,
    // The button is clicked.
    Click,
    // The button Space holds pressed is let go and clicked.
    LetGo,
    SelectAll,
    // Through WM_PASTE, where the memo sees the text before its box does.
    Paste,
};

TKeyAction KeyActionFor(const TKeyStroke& Stroke, const TKeyTaker& Taker);

} // namespace Framework

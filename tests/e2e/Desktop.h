#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Process.h"
#include "XClient.h"

// What a user does with pointer, keyboard and clipboard, through xdotool
// and xclip on one display.
class TDesktop {
public:
    explicit TDesktop(const std::string& DisplayName);

    void Focus(TWindowId W);
    // For programs whose keys go to the window under the pointer: Focus
    // moves the pointer onto the window's top left corner, inside its frame.
    void FocusFollowsPointer() { FPointerFocus = true; }
    // X and Y are in the window's own coordinates.
    void Click(TWindowId W, int X, int Y);
    void RightClick(TWindowId W, int X, int Y);
    // What the window manager does for a window's minimise button, and for
    // a click on it in a task bar.
    void Iconify(TWindowId W);
    void Activate(TWindowId W);
    // What a window manager does when a program asks to move its window:
    // the window's own area goes to X, Y (root coordinates).
    void MoveWindow(TWindowId W, int X, int Y);
    // Presses the left button at From, moves the pointer to To in Steps
    // steps, as a hand does, and lets go (root coordinates).
    void Drag(std::pair<int, int> From, std::pair<int, int> To, int Steps);
    std::pair<int, int> Pointer();
    void Keys(std::initializer_list<std::string> Keys);
    // Holds Key down for Seconds, long enough for the keyboard to repeat it.
    void Hold(const std::string& Key, double Seconds);
    void Type(const std::string& Text);

    void SetClipboard(const std::string& Text);
    // Selects all of the focused box and copies it: what a user would paste.
    std::string CopyFocusedBox();
    void Screenshot(TWindowId W, const std::string& Path);

private:
    TCommandResult Run(std::vector<std::string> Argv, const TSpawnOptions& Options = {});
    std::string Clipboard();

    TEnvironment FEnvironment;
    int FSentinels = 0;
    bool FPointerFocus = false;
};

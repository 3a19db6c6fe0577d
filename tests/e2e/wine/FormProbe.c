/* Looks at the window "Form1" of a program running in the same Wine prefix
 * and prints what the tests cannot read from X, one fact a line:
 *   state normal|maximised|minimised
 *   client LEFT TOP RIGHT BOTTOM          (screen coordinates)
 *   control CLASS LEFT TOP RIGHT BOTTOM FONTHEIGHT
 * Controls in creation order; FONTHEIGHT is the height of the font the
 * control draws with, in pixels (LOGFONT's lfHeight), or 0 where it cannot
 * be read from another process. With the arguments "click N" it instead
 * clicks the window's button N times, each click handled before the next
 * (the benchmarks' driver); "click N changing" empties the edit boxes
 * before each click, so that every click changes their text, and "empty N"
 * only empties them N times, to tell that cost apart; "dpi N" asks the
 * window to play a move to a monitor of N dpi (the test program
 * wine/ResolutionChange.cpp answers it) and returns once it is done. Exit
 * status 1 when
 * there is no such window.
 * Cross-built with mingw-w64 as a console program. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static BOOL CALLBACK PrintControl(HWND Control, LPARAM Form)
{
    if (GetParent(Control) != (HWND)Form)
        return TRUE;
    char Class[64] = "";
    GetClassNameA(Control, Class, sizeof Class);
    RECT Bounds;
    GetWindowRect(Control, &Bounds);
    LOGFONTW Font = {0};
    HFONT Handle = (HFONT)SendMessageW(Control, WM_GETFONT, 0, 0);
    if (!Handle || !GetObjectW(Handle, sizeof Font, &Font))
        Font.lfHeight = 0;
    /* The length of its text, or -1 while the program is too busy to say. */
    DWORD_PTR Length = 0;
    long TextLength = SendMessageTimeoutW(Control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &Length)
                          ? (long)Length : -1;
    printf("control %s %ld %ld %ld %ld %ld %ld\n", Class, Bounds.left, Bounds.top, Bounds.right, Bounds.bottom,
           Font.lfHeight, TextLength);
    return TRUE;
}

static void EmptyEdits(HWND Form)
{
    for (HWND Edit = FindWindowExW(Form, NULL, L"Edit", NULL); Edit; Edit = FindWindowExW(Form, Edit, L"Edit", NULL))
        SendMessageW(Edit, WM_SETTEXT, 0, (LPARAM)L"");
}

static int ClickButton(HWND Form, long Count, int Changing)
{
    HWND Button = FindWindowExW(Form, NULL, L"Button", NULL);
    if (!Button) {
        fprintf(stderr, "no button in \"Form1\"\n");
        return 1;
    }
    /* What the button tells its parent once the mouse button is released
     * over it; a click by BM_CLICK also takes the focus and captures the
     * mouse, which under Wine costs far more than the click itself. */
    WPARAM Clicked = MAKEWPARAM(GetDlgCtrlID(Button), BN_CLICKED);
    for (long Click = 0; Click < Count; ++Click) {
        if (Changing)
            EmptyEdits(Form);
        SendMessageW(Form, WM_COMMAND, Clicked, (LPARAM)Button);
    }
    printf("clicked %ld\n", Count);
    return 0;
}

int main(int Argc, char** Argv)
{
    HWND Form = FindWindowW(NULL, L"Form1");
    if (!Form) {
        fprintf(stderr, "no window \"Form1\"\n");
        return 1;
    }
    if ((Argc == 3 || (Argc == 4 && strcmp(Argv[3], "changing") == 0)) && strcmp(Argv[1], "click") == 0)
        return ClickButton(Form, strtol(Argv[2], NULL, 10), Argc == 4);
    if (Argc == 3 && strcmp(Argv[1], "dpi") == 0) {
        DWORD_PTR Result = 0;
        if (!SendMessageTimeoutW(Form, RegisterWindowMessageW(L"Rowmirror.ResolutionChange"),
                                 (WPARAM)strtol(Argv[2], NULL, 10), 0, SMTO_ABORTIFHUNG, 20000, &Result)) {
            fprintf(stderr, "\"Form1\" did not answer\n");
            return 1;
        }
        printf("changed\n");
        return 0;
    }
    if (Argc == 3 && strcmp(Argv[1], "empty") == 0) {
        for (long Count = strtol(Argv[2], NULL, 10); Count > 0; --Count)
            EmptyEdits(Form);
        printf("emptied\n");
        return 0;
    }
    printf("state %s\n", IsZoomed(Form) ? "maximised" : IsIconic(Form) ? "minimised" : "normal");
    RECT Client;
    GetClientRect(Form, &Client);
    MapWindowPoints(Form, NULL, (POINT*)&Client, 2);
    printf("client %ld %ld %ld %ld\n", Client.left, Client.top, Client.right, Client.bottom);
    EnumChildWindows(Form, PrintControl, (LPARAM)Form);
    return 0;
}

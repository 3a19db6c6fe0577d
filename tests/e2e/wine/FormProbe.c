/* Looks at the window "Form1" of a program running in the same Wine prefix
 * and prints what the tests cannot read from X, one fact a line:
 *   state normal|maximised|minimised
 *   client LEFT TOP RIGHT BOTTOM          (screen coordinates)
 *   control CLASS LEFT TOP RIGHT BOTTOM FONTHEIGHT LENGTH ROWS LASTX LASTY
 * Controls in creation order; FONTHEIGHT is the height of the font the
 * control draws with, in pixels (LOGFONT's lfHeight), or 0 where it cannot
 * be read from another process; LENGTH the length of its text; ROWS the rows
 * an edit box shows its text in (EM_GETLINECOUNT) and LASTX LASTY where it
 * draws its last character (EM_POSFROMCHAR, in screen coordinates).
 * "send settext N", "send replacesel N" and "send paste" send the left box
 * WM_SETTEXT or EM_REPLACESEL with a line of N letters "y", or WM_PASTE, as
 * another program may, and print "sent" once the box has answered.
 * "type N" types N letters at the end of the left box, one at a time, each
 * handled and drawn before the next, and prints "key MS": the median
 * milliseconds a letter took (the benchmarks' driver). With the arguments "click N" it instead
 * clicks the window's button N times, each click handled before the next
 * (the benchmarks' driver); "click N changing" empties the edit boxes
 * before each click, so that every click changes their text, and "empty N"
 * only empties them N times, to tell that cost apart; "dpi N" asks the
 * window to play a move to a monitor of N dpi (the test program
 * wine/ResolutionChange.cpp answers it) and returns once it is done;
 * "post N" posts N letters to the end of the left box at once, as another
 * program may, and prints "posted MS": the milliseconds until the box held
 * them all (the benchmarks' driver);
 * "minimise" and "restore" send the window the system command its title
 * bar's button and its minimised bar send, and print "shown". Exit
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
    DWORD_PTR Rows = 0;
    DWORD_PTR Last = 0;
    POINT LastChar = {0, 0};
    if (!SendMessageTimeoutW(Control, EM_GETLINECOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &Rows))
        Rows = 0;
    if (TextLength > 0
        && SendMessageTimeoutW(Control, EM_POSFROMCHAR, (WPARAM)(TextLength - 1), 0, SMTO_ABORTIFHUNG, 5000, &Last)) {
        LastChar.x = (short)LOWORD(Last);
        LastChar.y = (short)HIWORD(Last);
        ClientToScreen(Control, &LastChar);
    }
    printf("control %s %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", Class, Bounds.left, Bounds.top, Bounds.right,
           Bounds.bottom, Font.lfHeight, TextLength, (long)Rows, LastChar.x, LastChar.y);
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

static BOOL CALLBACK FindLeftBox(HWND Control, LPARAM Found)
{
    char Class[64] = "";
    GetClassNameA(Control, Class, sizeof Class);
    RECT Bounds;
    GetWindowRect(Control, &Bounds);
    HWND* Left = (HWND*)Found;
    RECT Best;
    if (lstrcmpiA(Class, "Button") != 0 && (!*Left || (GetWindowRect(*Left, &Best) && Bounds.left < Best.left)))
        *Left = Control;
    return TRUE;
}

static int SendToLeftBox(HWND Form, const char* What, long Count)
{
    HWND Box = NULL;
    EnumChildWindows(Form, FindLeftBox, (LPARAM)&Box);
    if (!Box) {
        fprintf(stderr, "no box in \"Form1\"\n");
        return 1;
    }
    wchar_t* Text = calloc((size_t)(Count > 0 ? Count : 0) + 1, sizeof(wchar_t));
    if (!Text)
        return 1;
    for (long I = 0; I < Count; ++I)
        Text[I] = L'y';
    UINT Message = strcmp(What, "settext") == 0 ? WM_SETTEXT : strcmp(What, "replacesel") == 0 ? EM_REPLACESEL : WM_PASTE;
    WPARAM WParam = Message == EM_REPLACESEL ? TRUE : 0;
    LPARAM LParam = Message == WM_PASTE ? 0 : (LPARAM)Text;
    DWORD_PTR Result = 0;
    BOOL Answered = SendMessageTimeoutW(Box, Message, WParam, LParam, SMTO_NORMAL, 600000, &Result) != 0;
    free(Text);
    if (!Answered) {
        fprintf(stderr, "the box did not answer\n");
        return 1;
    }
    printf("sent\n");
    return 0;
}

static int CompareDoubles(const void* A, const void* B)
{
    double X = *(const double*)A, Y = *(const double*)B;
    return (X > Y) - (X < Y);
}

static int TypeIntoLeftBox(HWND Form, long Count)
{
    HWND Box = NULL;
    EnumChildWindows(Form, FindLeftBox, (LPARAM)&Box);
    if (!Box || Count <= 0 || Count > 1000)
        return 1;
    double Times[1000];
    LARGE_INTEGER Frequency, Start, End;
    QueryPerformanceFrequency(&Frequency);
    LRESULT Length = SendMessageW(Box, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(Box, EM_SETSEL, (WPARAM)Length, (LPARAM)Length);
    SendMessageW(Box, EM_SCROLLCARET, 0, 0);
    UpdateWindow(Box);
    for (long I = 0; I < Count; ++I) {
        QueryPerformanceCounter(&Start);
        SendMessageW(Box, WM_CHAR, 'k', 1);
        UpdateWindow(Box);
        QueryPerformanceCounter(&End);
        Times[I] = (double)(End.QuadPart - Start.QuadPart) * 1000.0 / (double)Frequency.QuadPart;
    }
    qsort(Times, (size_t)Count, sizeof Times[0], CompareDoubles);
    printf("key %.1f\n", Times[Count / 2]);
    return 0;
}

static int PostToLeftBox(HWND Form, long Count)
{
    HWND Box = NULL;
    EnumChildWindows(Form, FindLeftBox, (LPARAM)&Box);
    if (!Box || Count <= 0)
        return 1;
    SendMessageW(Box, WM_SETTEXT, 0, (LPARAM)L"");
    LARGE_INTEGER Frequency, Start, End;
    QueryPerformanceFrequency(&Frequency);
    QueryPerformanceCounter(&Start);
    for (long I = 0; I < Count; ++I)
        PostMessageW(Box, WM_CHAR, 'p', 1);
    /* A sent message is answered between posted ones; the box may be
     * replaced by another while they arrive. */
    for (;;) {
        HWND Now = NULL;
        EnumChildWindows(Form, FindLeftBox, (LPARAM)&Now);
        DWORD_PTR Length = 0;
        if (Now && SendMessageTimeoutW(Now, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 600000, &Length)
            && (long)Length >= Count)
            break;
        Sleep(10);
    }
    QueryPerformanceCounter(&End);
    printf("posted %.0f\n", (double)(End.QuadPart - Start.QuadPart) * 1000.0 / (double)Frequency.QuadPart);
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
    if (Argc == 3 && strcmp(Argv[1], "post") == 0)
        return PostToLeftBox(Form, strtol(Argv[2], NULL, 10));
    if (Argc == 3 && strcmp(Argv[1], "type") == 0)
        return TypeIntoLeftBox(Form, strtol(Argv[2], NULL, 10));
    if (Argc >= 3 && strcmp(Argv[1], "send") == 0)
        return SendToLeftBox(Form, Argv[2], Argc == 4 ? strtol(Argv[3], NULL, 10) : 0);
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
    if (Argc == 2 && (strcmp(Argv[1], "minimise") == 0 || strcmp(Argv[1], "restore") == 0)) {
        SendMessageW(Form, WM_SYSCOMMAND, strcmp(Argv[1], "minimise") == 0 ? SC_MINIMIZE : SC_RESTORE, 0);
        printf("shown\n");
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

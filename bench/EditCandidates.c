/* The boxes the Windows memo could show a long line in, measured alone in
 * one window of the memo's size and font: the system's EDIT as it wraps;
 * the EDIT with a word-break procedure that lets it break anywhere; the
 * system's rich edit control (RICHEDIT50W) in plain-text mode; and the
 * memo's own box is rowmirror itself (bench/run-windows-paste-benchmark.sh).
 * Arguments: KIND (edit, edit_breaks, richedit) SHAPE (no_spaces, words,
 * csv) CHARS. Prints, one fact a line: seconds to take CHARS characters as
 * one line (EM_REPLACESEL, then drawn), the rows it shows, where End puts
 * the caret and draws the last character, and milliseconds for a key typed
 * at the end and at the start. Cross-built with mingw-w64 by
 * bench/run-windows-paste-benchmark.sh (CANDIDATES=1). */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <richedit.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static double Now(void)
{
    LARGE_INTEGER Frequency, Counter;
    QueryPerformanceFrequency(&Frequency);
    QueryPerformanceCounter(&Counter);
    return (double)Counter.QuadPart / (double)Frequency.QuadPart;
}

static void Drain(void)
{
    MSG Message;
    while (PeekMessageW(&Message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

/* Breaks after a space, or anywhere in a word too long for a row. */
static int CALLBACK BreakAnywhere(LPWSTR Text, int Position, int Length, int Code)
{
    switch (Code) {
    case WB_ISDELIMITER:
        return Text[Position] == L' ';
    case WB_LEFT:
        return Position > 0 ? Position - 1 : 0;
    case WB_RIGHT:
        return Position < Length ? Position + 1 : Length;
    default:
        return 0;
    }
}

static double TimedKey(HWND Box, WPARAM Key)
{
    double Start = Now();
    SendMessageW(Box, WM_CHAR, Key, 1);
    UpdateWindow(Box);
    Drain();
    return (Now() - Start) * 1000.0;
}

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE Previous, LPSTR CommandLine, int Show)
{
    (void)Previous;
    (void)Show;
    char Kind[32], Shape[32];
    long Size = 0;
    if (sscanf(CommandLine, "%31s %31s %ld", Kind, Shape, &Size) != 3 || Size < 1)
        return 2;
    WNDCLASSW Class = {0};
    Class.lpfnWndProc = DefWindowProcW;
    Class.hInstance = Instance;
    Class.lpszClassName = L"Candidates";
    Class.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    RegisterClassW(&Class);
    HWND Form = CreateWindowExW(0, L"Candidates", L"Form1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 192, 114, 696, 480,
                                NULL, NULL, Instance, NULL);
    HFONT Font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
    const int Rich = strcmp(Kind, "richedit") == 0;
    if (Rich)
        LoadLibraryW(L"msftedit.dll");
    HWND Box = CreateWindowExW(WS_EX_CLIENTEDGE, Rich ? MSFTEDIT_CLASS : L"EDIT", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL
                                   | ES_WANTRETURN | ES_NOHIDESEL,
                               48, 96, 185, 321, Form, NULL, Instance, NULL);
    if (!Box)
        return 1;
    SendMessageW(Box, WM_SETFONT, (WPARAM)Font, TRUE);
    if (Rich) {
        SendMessageW(Box, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
        SendMessageW(Box, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    } else {
        SendMessageW(Box, EM_SETLIMITTEXT, 0, 0);
    }
    if (strcmp(Kind, "edit_breaks") == 0)
        SendMessageW(Box, EM_SETWORDBREAKPROC, 0, (LPARAM)BreakAnywhere);
    SetFocus(Box);
    Drain();
    UpdateWindow(Form);

    wchar_t* Text = malloc(((size_t)Size + 1) * sizeof(wchar_t));
    if (!Text)
        return 1;
    for (long I = 0; I < Size; ++I)
        Text[I] = strcmp(Shape, "words") == 0 ? (I % 8 == 7 ? L' ' : L'x')
                : strcmp(Shape, "csv") == 0   ? L"12,ab;3.4,"[I % 10]
                                              : L'x';
    Text[Size] = 0;
    double Start = Now();
    SendMessageW(Box, EM_REPLACESEL, TRUE, (LPARAM)Text);
    UpdateWindow(Box);
    Drain();
    printf("paste_seconds %.2f\n", Now() - Start);
    printf("rows %ld\n", (long)SendMessageW(Box, EM_GETLINECOUNT, 0, 0));
    fflush(stdout);

    SendMessageW(Box, WM_KEYDOWN, VK_END, 0);
    SendMessageW(Box, WM_KEYUP, VK_END, 0);
    UpdateWindow(Box);
    Drain();
    POINT Caret;
    GetCaretPos(&Caret);
    LRESULT Last = SendMessageW(Box, EM_POSFROMCHAR, (WPARAM)(Size - 1), 0);
    printf("end_caret %ld %ld\n", Caret.x, Caret.y);
    printf("last_character %d %d\n", (short)LOWORD(Last), (short)HIWORD(Last));
    fflush(stdout);

    double Keys[5];
    for (int I = 0; I < 5; ++I)
        Keys[I] = TimedKey(Box, 'k');
    for (int I = 1; I < 5; ++I)
        for (int J = I; J > 0 && Keys[J] < Keys[J - 1]; --J) {
            double T = Keys[J];
            Keys[J] = Keys[J - 1];
            Keys[J - 1] = T;
        }
    printf("key_at_end_ms %.1f\n", Keys[2]);
    SendMessageW(Box, EM_SETSEL, 0, 0);
    printf("key_at_start_ms %.1f\n", TimedKey(Box, 'k'));
    free(Text);
    DeleteObject(Font);
    return 0;
}

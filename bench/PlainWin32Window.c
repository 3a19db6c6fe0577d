/* The baseline for the Windows benchmarks: rowmirror's window built by hand
 * with the Win32 API in plain C, no framework, no form definition. It has
 * the same caption, place, controls, font, keyboard use and click, so
 * start-up and memory can be set side by side with rowmirror.exe.
 * Cross-built with mingw-w64 by bench/run-windows-benchmarks.sh, bare, with
 * rowmirror's manifest, and with its manifest and icon (PLAIN_WITH_ICON:
 * the resource MAINICON in both of the sizes windows show). */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>

enum { IdButton1 = 1, IdMemo1, IdMemo2 };

static const int SampleTable[16] = {1, 3, 16, 14, 13, 15, 2, 4, 8, 6, 11, 9, 12, 10, 5, 7};

static HWND Memo1;
static HWND Memo2;

static void FillListing(HWND Memo, const int* Table, int Mirrored)
{
    char Text[16 * 8] = "";
    size_t Used = 0;
    for (int Row = 0; Row < 4; ++Row)
        for (int Column = 0; Column < 4; ++Column) {
            int Value = Table[4 * Row + (Mirrored ? 3 - Column : Column)];
            Used += (size_t)snprintf(Text + Used, sizeof Text - Used, "%d\r\n", Value);
        }
    SetWindowTextA(Memo, Text);
}

static LRESULT CALLBACK FormProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_COMMAND:
        if (LOWORD(WParam) == IdButton1 && HIWORD(WParam) == BN_CLICKED) {
            FillListing(Memo1, SampleTable, 0);
            FillListing(Memo2, SampleTable, 1);
            return 0;
        }
        break;
    case WM_NEXTDLGCTL: {
        /* A multi-line edit asks its parent to move the focus on Tab. */
        HWND Next = GetNextDlgTabItem(Window, GetFocus(), WParam != 0);
        if (Next)
            SetFocus(Next);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

static HWND MakeControl(HWND Form, const wchar_t* Class, const wchar_t* Text, DWORD Style, DWORD ExStyle, int Id,
                        int Left, int Top, int Width, int Height, HFONT Font)
{
    HWND Control = CreateWindowExW(ExStyle, Class, Text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | Style, Left, Top,
                                   Width, Height, Form, (HMENU)(INT_PTR)Id, GetModuleHandleW(NULL), NULL);
    SendMessageW(Control, WM_SETFONT, (WPARAM)Font, FALSE);
    return Control;
}

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE Previous, LPSTR CommandLine, int Show)
{
    (void)Previous;
    (void)CommandLine;
    WNDCLASSEXW Class = {0};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = FormProc;
    Class.hInstance = Instance;
#ifdef PLAIN_WITH_ICON
    Class.hIcon = (HICON)LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                    GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR);
    Class.hIconSm = (HICON)LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR);
#endif
    Class.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    Class.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    Class.lpszClassName = L"PlainForm1";
    if (!RegisterClassExW(&Class))
        return 1;

    HWND Form = CreateWindowExW(WS_EX_CONTROLPARENT, L"PlainForm1", L"Form1", WS_OVERLAPPEDWINDOW, 192, 114, 696,
                                480, NULL, NULL, Instance, NULL);
    if (!Form)
        return 1;
    HDC Screen = GetDC(NULL);
    int Height = -MulDiv(11, GetDeviceCaps(Screen, LOGPIXELSY), 96);
    ReleaseDC(NULL, Screen);
    HFONT Font = CreateFontW(Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");

    const DWORD MemoStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
    HWND Button1 = MakeControl(Form, L"BUTTON", L"Button1", BS_PUSHBUTTON, 0, IdButton1, 256, 40, 75, 25, Font);
    Memo1 = MakeControl(Form, L"EDIT", L"Memo1\r\n", MemoStyle, WS_EX_CLIENTEDGE, IdMemo1, 48, 96, 185, 321, Font);
    Memo2 = MakeControl(Form, L"EDIT", L"Memo2\r\n", MemoStyle, WS_EX_CLIENTEDGE, IdMemo2, 392, 96, 185, 313, Font);

    ShowWindow(Form, Show);
    SetFocus(Button1);

    MSG Message;
    while (GetMessageW(&Message, NULL, 0, 0) > 0) {
        /* Wine's edit control ignores Ctrl+A. */
        if (Message.message == WM_KEYDOWN && Message.wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
            wchar_t ClassName[8];
            if (GetClassNameW(Message.hwnd, ClassName, 8) && lstrcmpiW(ClassName, L"Edit") == 0) {
                SendMessageW(Message.hwnd, EM_SETSEL, 0, -1);
                continue;
            }
        }
        if (IsDialogMessageW(Form, &Message))
            continue;
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    DeleteObject(Font);
    return (int)Message.wParam;
}

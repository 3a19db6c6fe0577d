/* Looks at the window "Form1" of a program running in the same Wine prefix
 * and prints what the tests cannot read from X, one fact a line:
 *   state normal|maximised|minimised
 *   client LEFT TOP RIGHT BOTTOM          (screen coordinates)
 *   control CLASS LEFT TOP RIGHT BOTTOM FONTHEIGHT
 * Controls in creation order; FONTHEIGHT is the height of the font the
 * control draws with, in pixels (LOGFONT's lfHeight). Exit status 1 when
 * there is no such window. Cross-built with mingw-w64 as a console program. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>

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
    printf("control %s %ld %ld %ld %ld %ld\n", Class, Bounds.left, Bounds.top, Bounds.right, Bounds.bottom,
           Font.lfHeight);
    return TRUE;
}

int main(void)
{
    HWND Form = FindWindowW(NULL, L"Form1");
    if (!Form) {
        fprintf(stderr, "no window \"Form1\"\n");
        return 1;
    }
    printf("state %s\n", IsZoomed(Form) ? "maximised" : IsIconic(Form) ? "minimised" : "normal");
    RECT Client;
    GetClientRect(Form, &Client);
    MapWindowPoints(Form, NULL, (POINT*)&Client, 2);
    printf("client %ld %ld %ld %ld\n", Client.left, Client.top, Client.right, Client.bottom);
    EnumChildWindows(Form, PrintControl, (LPARAM)Form);
    return 0;
}

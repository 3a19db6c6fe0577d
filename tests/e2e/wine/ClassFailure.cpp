// A form's window class that cannot be registered (here: taken already)
// fails the window with the system's own words, not with a window of no
// class. Prints "ok" when it does; run under Wine by the Windows test stage.

#include "platform/win32/Win32Api.h"

#include <cstdio>
#include <string>

#include "framework/Exception.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    return DefWindowProcW(Window, Message, WParam, LParam);
}

} // namespace

int main()
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.lpfnWndProc = Procedure;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.lpszClassName = L"RowmirrorForm";
    if (!RegisterClassExW(&Class)) {
        std::printf("the class could not be taken first\n");
        return 1;
    }
    const std::string Expected =
        "Cannot register the window class of forms: " + SystemErrorText(ERROR_CLASS_ALREADY_EXISTS);
    TWin32Platform Platform;
    try {
        auto Window = Platform.CreateFormWindow({});
        std::printf("failed: a window was made\n");
        return 1;
    } catch (const Exception& E) {
        if (E.Message() != Expected) {
            std::printf("failed: \"%s\" instead of \"%s\"\n", E.Message().c_str(), Expected.c_str());
            return 1;
        }
    }
    std::printf("ok\n");
    return 0;
}

#include "platform/win32/Win32Control.h"

namespace Framework {

namespace {

// A window property rather than the window's user data, which belongs to
// whoever made the window class.
constexpr wchar_t ControlProperty[] = L"Rowmirror.Control";

} // namespace

IWin32Control* ControlOf(HWND Window)
{
    return Window ? static_cast<IWin32Control*>(GetPropW(Window, ControlProperty)) : nullptr;
}

void RegisterControl(HWND Window, IWin32Control* Control)
{
    if (Control)
        SetPropW(Window, ControlProperty, Control);
    else
        RemovePropW(Window, ControlProperty);
}

} // namespace Framework

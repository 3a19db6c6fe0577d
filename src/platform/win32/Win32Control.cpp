#include "platform/win32/Win32Control.h"

namespace Framework {

namespace {

// A window property rather than the window's user data, which belongs to
// whoever made the window class.
constexpr wchar_t ControlProperty[] = L"Rowmirror.Control";
// The procedure the window had before SubclassControl.
constexpr wchar_t BaseProcedureProperty[] = L"Rowmirror.BaseProcedure";

LRESULT CALLBACK ControlProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) noexcept
{
    const auto Base = reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(GetPropW(Window, BaseProcedureProperty)));
    if (Message == WM_NCDESTROY) {
        // The last message the window gets: put it back as it was, and let
        // the control know before the handle can be reused.
        SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Base));
        RemovePropW(Window, BaseProcedureProperty);
        if (IWin32Control* Control = ControlOf(Window))
            Control->WindowDestroyed(Window);
    }
    return CallWindowProcW(Base, Window, Message, WParam, LParam);
}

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

void SubclassControl(HWND Window)
{
    if (GetPropW(Window, BaseProcedureProperty))
        return;
    const LONG_PTR Base = GetWindowLongPtrW(Window, GWLP_WNDPROC);
    SetPropW(Window, BaseProcedureProperty, reinterpret_cast<HANDLE>(Base));
    SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedure));
}

} // namespace Framework

#include "platform/win32/Win32Control.h"

namespace Framework {

namespace {

// A window property: the user data of a form window holds the object its
// window procedure works for, and that of a child its base procedure.
constexpr wchar_t ControlProperty[] = L"Rowmirror.Control";

// The procedure a child had before SubclassControl is in its user data,
// which is this backend's to use since it made the window: reading it costs
// nothing, where a property is a round trip to the window server under Wine,
// and this runs for every message the child gets.
WNDPROC BaseProcedure(HWND Window)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

// The messages a control may take before its window (IWin32Control::Intercept):
// few and rare, since finding the control is a round trip under Wine.
bool MayIntercept(UINT Message)
{
    switch (Message) {
    case WM_SETTEXT:
    case WM_PASTE:
    case EM_REPLACESEL:
    case WM_CONTEXTMENU:
        return true;
    default:
        return Message >= WM_APP && Message <= 0xBFFF;
    }
}

LRESULT CALLBACK ControlProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) noexcept
{
    const WNDPROC Base = BaseProcedure(Window);
    if (MayIntercept(Message)) {
        LRESULT Result = 0;
        if (IWin32Control* Control = ControlOf(Window); Control && Control->Intercept(Message, WParam, LParam, Result))
            return Result;
    }
    if (Message == WM_NCDESTROY) {
        // The last message the window gets: put it back as it was, and let
        // the control know before the handle can be reused.
        SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Base));
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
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
    const LONG_PTR Base = GetWindowLongPtrW(Window, GWLP_WNDPROC);
    if (Base == reinterpret_cast<LONG_PTR>(&ControlProcedure))
        return;
    SetWindowLongPtrW(Window, GWLP_USERDATA, Base);
    SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedure));
}

} // namespace Framework

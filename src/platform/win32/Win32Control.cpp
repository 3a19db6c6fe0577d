#include "platform/win32/Win32Control.h"

#include <memory>

#include "platform/win32/Win32Window.h"

namespace Framework {

namespace {

// What a child this backend made keeps in its user data, which is the
// backend's to use since it made the window: the procedure the window had
// before LinkControl, and the control that speaks for it. Both are read in
// the process, where a window property would be a round trip to the window
// server under Wine, and ControlProcedure runs for every message the child
// gets. The link belongs to the window, made with it and freed with its last
// message, so a control that goes first leaves the window its procedure.
struct TChildLink {
    WNDPROC Base;
    IWin32Control* Control;
};

TChildLink* LinkOf(HWND Window)
{
    return reinterpret_cast<TChildLink*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

// Every focus change, by mouse, keys or the program, reaches the form, which
// gives the focus back to that child when it is activated or restored.
void FocusTaken(HWND Window)
{
    if (TWin32Window* Form = TWin32Window::FormOf(GetAncestor(Window, GA_ROOT)))
        Form->ChildFocused(Window);
}

// The messages a control may take before its window (IWin32Control::Intercept).
bool MayIntercept(UINT Message)
{
    switch (Message) {
    case WM_SETTEXT:
    case WM_PASTE:
    case EM_REPLACESEL:
    case WM_CHAR:
    case WM_CONTEXTMENU:
        return true;
    default:
        return Message >= WM_APP && Message <= 0xBFFF;
    }
}

LRESULT CALLBACK ControlProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) noexcept
{
    TChildLink* Link = LinkOf(Window);
    if (!Link)
        return DefWindowProcW(Window, Message, WParam, LParam);
    // Read first: the control may destroy the window, and with it the link,
    // while it takes a message.
    const WNDPROC Base = Link->Base;
    if (Link->Control && MayIntercept(Message)) {
        LRESULT Result = 0;
        if (Link->Control->Intercept(Message, WParam, LParam, Result))
            return Result;
    }
    if (Message == WM_SETFOCUS)
        FocusTaken(Window);
    if (Message == WM_NCDESTROY) {
        // The last message the window gets: put it back as it was, and let
        // the control know before the handle can be reused.
        SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Base));
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        const std::unique_ptr<TChildLink> Gone(Link);
        if (Gone->Control)
            Gone->Control->WindowDestroyed(Window);
    }
    return CallWindowProcW(Base, Window, Message, WParam, LParam);
}

bool IsLinked(HWND Window)
{
    return GetWindowLongPtrW(Window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ControlProcedure);
}

} // namespace

IWin32Control* ControlOf(HWND Window)
{
    if (!Window)
        return nullptr;
    if (IsLinked(Window))
        return LinkOf(Window)->Control;
    return TWin32Window::FormOf(Window);
}

void LinkControl(HWND Window, IWin32Control& Control)
{
    if (IsLinked(Window)) {
        LinkOf(Window)->Control = &Control;
        return;
    }
    auto Link = std::make_unique<TChildLink>(TChildLink{nullptr, &Control});
    Link->Base = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Window, GWLP_WNDPROC));
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Link.release()));
    SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedure));
    // A box made in place of a focused one takes the focus before it is linked.
    if (GetFocus() == Window)
        FocusTaken(Window);
}

void UnlinkControl(HWND Window)
{
    if (Window && IsLinked(Window))
        LinkOf(Window)->Control = nullptr;
}

} // namespace Framework

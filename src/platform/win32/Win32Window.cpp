#include "platform/win32/Win32Window.h"

#include <string>

#include "framework/Exception.h"
#include "framework/SysUtils.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"

namespace Framework {

namespace {

constexpr wchar_t FormClassName[] = L"RowmirrorForm";
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Tab moves through the controls inside, as in a dialog.
constexpr DWORD FormExStyle = WS_EX_CONTROLPARENT;

} // namespace

void TWin32Window::RegisterWindowClass(HICON BigIcon, HICON SmallIcon)
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.style = CS_HREDRAW | CS_VREDRAW;
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = GetModuleHandleW(nullptr);
    // Under Wine each icon a window is given is converted for X at once:
    // the class's icons are converted once, with the window.
    Class.hIcon = BigIcon ? BigIcon : LoadIconW(nullptr, IDI_APPLICATION);
    Class.hIconSm = SmallIcon;
    Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The form paints its own background in its colour.
    Class.hbrBackground = nullptr;
    Class.lpszClassName = FormClassName;
    if (!RegisterClassExW(&Class))
        ThrowLastError("Cannot register the window class of forms");
}

void TWin32Window::UnregisterWindowClass()
{
    UnregisterClassW(FormClassName, GetModuleHandleW(nullptr));
}

TWin32Window::TWin32Window(TWin32Platform& Platform, TNativeWindowEvents Events)
    : TWin32Control(Platform.Hub(), Platform.Accessibility(), Platform.Fonts()), FPlatform(Platform),
      FEvents(std::move(Events))
{
    FColor = TColor::clBtnFace;
    FBrush = BrushFor(FColor);
    HWND Window = CreateWindowExW(FormExStyle, FormClassName, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!Window)
        ThrowLastError("Cannot create a window");
    Adopt(Window);
    MeasureWorkspaceOffset();
}

TWin32Window::~TWin32Window()
{
    FPlatform.WindowGone(*this);
    // Messages sent while the window is destroyed find no object.
    SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
}

TWin32Window* TWin32Window::FormOf(HWND Window)
{
    // Its procedure tells a form window; its user data then holds the form
    // while it lives. Both are read in the process.
    if (GetWindowLongPtrW(Window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProc))
        return nullptr;
    return reinterpret_cast<TWin32Window*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

LRESULT CALLBACK TWin32Window::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) noexcept
{
    if (Message == WM_NCCREATE) {
        auto* Create = reinterpret_cast<CREATESTRUCTW*>(LParam);
        auto* Self = static_cast<TWin32Window*>(Create->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Self));
    }
    auto* Self = reinterpret_cast<TWin32Window*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (!Self || !Self->Handle())
        return DefWindowProcW(Window, Message, WParam, LParam);
    return Self->HandleMessage(Message, WParam, LParam);
}

LRESULT TWin32Window::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_CLOSE: {
        // Closing hides the window: the framework owns it and destroys it
        // when it is done with it.
        if (FHub.MayClose(FEvents.OnCloseQuery) && Handle())
            ShowWindow(Handle(), SW_HIDE);
        return 0;
    }
    case WM_COMMAND:
        if (IWin32Control* Child = ControlOf(reinterpret_cast<HWND>(LParam)))
            Child->Notify(HIWORD(WParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (IWin32Control* Child = ControlOf(reinterpret_cast<HWND>(LParam)))
            if (HBRUSH Brush = Child->PrepareColors(reinterpret_cast<HDC>(WParam)))
                return reinterpret_cast<LRESULT>(Brush);
        break;
    case WM_CTLCOLORBTN:
        // What shows around a button's rounded corners is the form.
        return reinterpret_cast<LRESULT>(PrepareTextColors(reinterpret_cast<HDC>(WParam)));
    case WM_ERASEBKGND: {
        RECT Client;
        GetClientRect(Handle(), &Client);
        FillRect(reinterpret_cast<HDC>(WParam), &Client, FBrush.Get());
        return 1;
    }
    case WM_GETDPISCALEDSIZE:
        // The size the form wants on the new monitor, so that the system
        // suggests it with WM_DPICHANGED instead of stretching the window.
        if (FEvents.OnSizeAtResolution) {
            TSize Wanted{FOuter.Width, FOuter.Height};
            FHub.Dispatch([&] { Wanted = FEvents.OnSizeAtResolution(HIWORD(WParam)); });
            auto* Size = reinterpret_cast<SIZE*>(LParam);
            Size->cx = Wanted.Width;
            Size->cy = Wanted.Height;
            return TRUE;
        }
        break;
    case WM_DPICHANGED:
        return ResolutionChanged(HIWORD(WParam), *reinterpret_cast<const RECT*>(LParam));
    case WM_WINDOWPOSCHANGED:
        BoundsMayHaveChanged();
        break;
    case WM_SETFOCUS:
        // The window itself takes no keys: the focus goes back to the control
        // that had it last, however it got there. Wine focuses the window
        // itself on its way to minimising it, and again on activation.
        if (FLastFocus && IsChild(Handle(), FLastFocus) && IsWindowVisible(FLastFocus) && IsWindowEnabled(FLastFocus))
            ::SetFocus(FLastFocus);
        else
            MoveFocus(false, nullptr);
        return 0;
    case WM_GETOBJECT:
        // A screen reader asks before the names were due.
        FAccessibility.Start();
        break;
    case WM_NEXTDLGCTL:
        MoveFocus(WParam != 0, LOWORD(LParam) ? reinterpret_cast<HWND>(WParam) : nullptr);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle(), Message, WParam, LParam);
}

void TWin32Window::MoveFocus(bool Previous, HWND Target)
{
    if (!Target) {
        HWND Focus = GetFocus();
        Target = GetNextDlgTabItem(Handle(), Focus && IsChild(Handle(), Focus) ? Focus : nullptr, Previous);
    }
    if (Target)
        ::SetFocus(Target);
}

void TWin32Window::ChildFocused(HWND Child)
{
    if (IsChild(Handle(), Child))
        FLastFocus = Child;
}

void TWin32Window::SetBounds(const TBounds& Bounds)
{
    FOuter = Bounds;
    FApplying = true;
    if (IsIconic(Handle()) || IsZoomed(Handle())) {
        // Where the window goes back to when restored.
        WINDOWPLACEMENT Placement{};
        Placement.length = sizeof(Placement);
        GetWindowPlacement(Handle(), &Placement);
        // A form may state any 32-bit bounds: held to the range, not overflowed.
        const int Left = SaturatedSub(Bounds.Left, FWorkspaceOffset.x);
        const int Top = SaturatedSub(Bounds.Top, FWorkspaceOffset.y);
        Placement.rcNormalPosition = {Left, Top, SaturatedAdd(Left, Bounds.Width), SaturatedAdd(Top, Bounds.Height)};
        SetWindowPlacement(Handle(), &Placement);
    } else {
        // A hidden window is drawn whole when it is shown.
        SetWindowPos(Handle(), nullptr, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height,
                     SWP_NOZORDER | SWP_NOACTIVATE | (OnScreen() ? 0 : SWP_NOREDRAW));
        MeasureWorkspaceOffset();
    }
    FApplying = false;
}

// The normal place of a window is kept in workspace coordinates, which on
// Windows start at the top left of the work area, not of the screen: they
// differ by a taskbar at the top or left (Wine takes screen coordinates).
// Only a window in its normal state shows both, so the difference is taken
// whenever it is in that state, for when it is not.
void TWin32Window::MeasureWorkspaceOffset()
{
    if (IsIconic(Handle()) || IsZoomed(Handle()))
        return;
    WINDOWPLACEMENT Placement{};
    Placement.length = sizeof(Placement);
    RECT Screen;
    if (GetWindowPlacement(Handle(), &Placement) && GetWindowRect(Handle(), &Screen))
        FWorkspaceOffset = {Screen.left - Placement.rcNormalPosition.left, Screen.top - Placement.rcNormalPosition.top};
}

void TWin32Window::BoundsMayHaveChanged()
{
    MeasureWorkspaceOffset();
    if (FApplying || !IsWindowVisible(Handle()) || IsIconic(Handle()) || IsZoomed(Handle()))
        return;
    RECT Outer;
    GetWindowRect(Handle(), &Outer);
    const TBounds Now{Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top};
    if (Now == FOuter)
        return;
    FOuter = Now;
    if (FEvents.OnBoundsChanged)
        FHub.Dispatch([&] { FEvents.OnBoundsChanged(Now); });
}

// The form lays itself out for the new resolution out of sight, and the
// window takes its new place and size at once: no step in between is drawn.
LRESULT TWin32Window::ResolutionChanged(int PixelsPerInch, const RECT& Suggested)
{
    const TBounds Bounds{Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                         Suggested.bottom - Suggested.top};
    const bool Drawn = IsWindowVisible(Handle());
    if (Drawn)
        SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    if (FEvents.OnResolutionChanged)
        FHub.Dispatch([&] { FEvents.OnResolutionChanged(PixelsPerInch, Bounds); });
    else
        SetBounds(Bounds);
    if (Drawn && Handle()) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    return 0;
}

void TWin32Window::SetVisible(bool Visible)
{
    if (!Visible)
        ShowWindow(Handle(), SW_HIDE);
    else if (!IsWindowVisible(Handle()))
        ShowInState();
}

void TWin32Window::SetWindowState(TWindowState State)
{
    FWindowState = State;
    if (IsWindowVisible(Handle()))
        ShowInState();
}

void TWin32Window::SetCaption(std::string_view Caption)
{
    SetWindowTextW(Handle(), ToWide(Caption).c_str());
}

void TWin32Window::ShowInState()
{
    int Command = SW_SHOWNORMAL;
    switch (FWindowState) {
    case TWindowState::wsMaximized:
        Command = SW_SHOWMAXIMIZED;
        break;
    case TWindowState::wsMinimized:
        Command = SW_SHOWMINNOACTIVE;
        break;
    case TWindowState::wsNormal:
        break;
    }
    ShowWindow(Handle(), Command);
    // The controls are drawn now, not after whatever is posted meanwhile.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The names follow once the frame is on the screen.
    FAccessibility.StartWhenIdle();
}

void TWin32Window::SetTabOrder(std::span<INativeControl* const> Controls)
{
    // Tab follows the order of the child windows. Every move goes to the
    // window server and may repaint, and the controls are mostly in order
    // already: only those out of place move.
    HWND Previous = HWND_TOP;
    for (INativeControl* Control : Controls) {
        HWND Child = dynamic_cast<IWin32Control&>(*Control).Handle();
        // Gone with another window: no place in this one's order.
        if (!Child)
            continue;
        const HWND Now = Previous == HWND_TOP ? GetWindow(Handle(), GW_CHILD) : GetWindow(Previous, GW_HWNDNEXT);
        if (Now != Child)
            SetWindowPos(Child, Previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Previous = Child;
    }
}

TFrameExtents TWin32Window::LearnFrameExtents()
{
    RECT Frame{0, 0, 0, 0};
    AdjustWindowRectEx(&Frame, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)));
    return {-Frame.left, -Frame.top, Frame.right, Frame.bottom};
}

TFrameExtents TWin32Window::FrameExtentsAt(int PixelsPerInch)
{
    const RECT Frame = FrameForDpi(static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)),
                                   static_cast<UINT>(PixelsPerInch));
    return {-Frame.left, -Frame.top, Frame.right, Frame.bottom};
}

void TWin32Window::SetClassIcons(HICON BigIcon, HICON SmallIcon)
{
    SetClassLongPtrW(Handle(), GCLP_HICON, reinterpret_cast<LONG_PTR>(BigIcon));
    SetClassLongPtrW(Handle(), GCLP_HICONSM, reinterpret_cast<LONG_PTR>(SmallIcon));
}

void TWin32Window::SetIcons(HICON BigIcon, HICON SmallIcon)
{
    if (!BigIcon)
        return;
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(BigIcon));
    // Without a small one the system shrinks the big one, rather than keep
    // the small one of the icon replaced.
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(SmallIcon));
}

} // namespace Framework

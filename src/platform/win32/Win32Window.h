#pragma once

#include "platform/win32/Win32Control.h"

namespace Framework {

class TWin32Platform;

// A top-level window with the standard resizable frame; its bounds are the
// outer frame on the screen.
class TWin32Window final : public TWin32Control<INativeWindow> {
public:
    TWin32Window(TWin32Platform& Platform, TNativeWindowEvents Events);
    ~TWin32Window() override;

    // The window class every form window belongs to, with the icons its
    // windows start with (the system's default without one). Registered
    // by the platform while it has icons for it.
    static void RegisterWindowClass(HICON BigIcon, HICON SmallIcon);
    static void UnregisterWindowClass();
    // The form window Window is, or null when it is not one.
    static TWin32Window* FormOf(HWND Window);
    // The icons of the window class, for the windows made from now on.
    void SetClassIcons(HICON BigIcon, HICON SmallIcon);

    void SetBounds(const TBounds& Bounds) override;
    void SetVisible(bool Visible) override;
    void SetCaption(std::string_view Caption) override;
    void SetWindowState(TWindowState State) override;
    void SetTabOrder(std::span<INativeControl* const> Controls) override;
    TFrameExtents LearnFrameExtents() override;
    TFrameExtents FrameExtentsAt(int PixelsPerInch) override;

    void SetIcons(HICON BigIcon, HICON SmallIcon);
    // Child, a window inside this one, has taken the focus: it gets it back
    // when the window is activated or restored.
    void ChildFocused(HWND Child);

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) noexcept;
    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam);
    void BoundsMayHaveChanged();
    void MeasureWorkspaceOffset();
    void MoveFocus(bool Previous, HWND Target);
    LRESULT ResolutionChanged(int PixelsPerInch, const RECT& Suggested);
    // Shows the window in FWindowState.
    void ShowInState();

    TWin32Platform& FPlatform;
    TNativeWindowEvents FEvents;
    TBounds FOuter;
    TWindowState FWindowState = TWindowState::wsNormal;
    HWND FLastFocus = nullptr;
    // Screen minus workspace coordinates.
    POINT FWorkspaceOffset{0, 0};
    bool FApplying = false;
};

} // namespace Framework

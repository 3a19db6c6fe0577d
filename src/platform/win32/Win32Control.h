#pragma once

#include "platform/win32/Win32Api.h"

#include <string>
#include <string_view>
#include <utility>

#include "framework/Native.h"
#include "platform/win32/Win32Accessibility.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Graphics.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32KeyboardNavigation.h"

namespace Framework {

// Lets the window procedure and the message loop reach the control behind a
// window handle.
class IWin32Control {
public:
    virtual HWND Handle() const = 0;
    // A WM_COMMAND notification the control sent to its parent.
    virtual void Notify(WORD Code) { (void)Code; }
    // Answers WM_CTLCOLOR*: prepares Dc and returns the background brush,
    // or null to leave the system's colours.
    virtual HBRUSH PrepareColors(HDC Dc)
    {
        (void)Dc;
        return nullptr;
    }
    // What the control is to the keys that move the focus or press it;
    // the message loop decides what they do (Win32KeyboardNavigation.h).
    virtual TKeyTaker KeyTaker() const { return {}; }
    // A message that may change what the window holds (its text, a paste,
    // a replaced selection, a character, its context menu) or one the control
    // posted to itself, before the window sees it: true when the control
    // has answered it, with the answer in Result.
    virtual bool Intercept(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result)
    {
        (void)Message;
        (void)WParam;
        (void)LParam;
        (void)Result;
        return false;
    }
    // Window is being destroyed by someone else (its parent went first):
    // the control lets go of the handle and does nothing from then on.
    virtual void WindowDestroyed(HWND Window) = 0;

protected:
    ~IWin32Control() = default;
};

// The control this backend made for Window, if any: a form or one of its
// children. Read in the process, for it runs for every key, notification
// and colour request.
IWin32Control* ControlOf(HWND Window);
// Routes a child's messages through this backend first, so that Control
// hears of WM_NCDESTROY whoever destroys the window and may take messages
// before the window does (IWin32Control::Intercept); the window's own
// procedure still gets every message. For a child this backend made: it
// takes the window's user data.
void LinkControl(HWND Window, IWin32Control& Control);
// The control no longer speaks for Window (it goes first, or it has a new
// window); the window's messages still go through this backend until it is
// destroyed. Does nothing for a window LinkControl never saw.
void UnlinkControl(HWND Window);

// What every native control shares: a window it owns, its font and colours.
// The window may be destroyed with its parent before the control: then the
// handle is null and every call does nothing.
template <class TInterface>
class TWin32Control : public TInterface, public IWin32Control {
public:
    TWin32Control(TEventHub& Hub, TWin32Accessibility& Accessibility, TWin32Fonts& Fonts)
        : FHub(Hub), FAccessibility(Accessibility), FFonts(Fonts)
    {
    }
    ~TWin32Control() override
    {
        if (Handle()) {
            UnlinkControl(Handle());
            FAccessibility.Forget(Handle());
        }
    }
    TWin32Control(const TWin32Control&) = delete;
    TWin32Control& operator=(const TWin32Control&) = delete;

    HWND Handle() const override { return FHandle.get(); }

    void SetBounds(const TBounds& Bounds) override
    {
        if (Handle())
            MoveWindow(Handle(), Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height, OnScreen());
    }
    void SetFont(const TFontData& Font) override
    {
        FFontData = Font;
        TSharedFont Previous = std::exchange(FFont, FFonts.Get(Font));
        if (FFont != Previous && Handle())
            SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FFont.get()), OnScreen());
    }
    void SetColor(TColor Color) override
    {
        FColor = Color;
        FBrush = BrushFor(Color);
        if (OnScreen())
            InvalidateRect(Handle(), nullptr, TRUE);
    }
    void SetVisible(bool Visible) override
    {
        if (Handle())
            ShowWindow(Handle(), Visible ? SW_SHOWNA : SW_HIDE);
    }
    void SetEnabled(bool Enabled) override
    {
        if (Handle())
            EnableWindow(Handle(), Enabled ? TRUE : FALSE);
    }
    void SetTabStop(bool TabStop) override
    {
        if (!Handle())
            return;
        const auto Style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE));
        const DWORD Wanted = TabStop ? Style | WS_TABSTOP : Style & ~WS_TABSTOP;
        // Setting a style is a round trip to the window server, even unchanged.
        if (Wanted != Style)
            SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>(Wanted));
    }
    // SetFocus(null) would take the focus away from whatever has it.
    void SetFocus() override
    {
        if (Handle())
            ::SetFocus(Handle());
    }
    bool Focused() const override { return Handle() && GetFocus() == Handle(); }
    void SetAccessibleName(std::string_view Name) override
    {
        FAccessibleName = Name;
        FAccessibility.SetName(Handle(), FAccessibleName);
    }

    void WindowDestroyed(HWND Window) override
    {
        if (Window != Handle())
            return;
        FAccessibility.Forget(Window);
        // Gone already: nothing to destroy.
        (void)FHandle.release();
    }

protected:
    // Whether the window and all its parents are shown. One that is not is
    // drawn whole when it is shown, and asking a hidden window to redraw is
    // a round trip to the window server for nothing: the form's controls
    // get their font, colour and place before anything is on screen. False
    // without a window, for which a null handle would mean the whole screen.
    bool OnScreen() const { return Handle() && IsWindowVisible(Handle()); }
    // Takes ownership of a newly made window and gives it what the old one had.
    void Adopt(HWND Window)
    {
        if (Handle()) {
            UnlinkControl(Handle());
            FAccessibility.Forget(Handle());
        }
        FHandle.reset(Window);
        if (!Window)
            return;
        // A child (a BUTTON, an EDIT) can go with its parent before its
        // control; a top-level window goes only when its control says so,
        // and its own procedure knows its control from the start.
        if (GetWindowLongW(Window, GWL_STYLE) & WS_CHILD)
            LinkControl(Window, *this);
        if (FFont)
            SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.get()), FALSE);
        if (!FAccessibleName.empty())
            FAccessibility.SetName(Window, FAccessibleName);
    }
    // The colours of text on this control's background.
    HBRUSH PrepareTextColors(HDC Dc)
    {
        SetTextColor(Dc, ToColorRef(FFontData.Color));
        SetBkColor(Dc, ToColorRef(FColor));
        return FBrush.Get();
    }

    TEventHub& FHub;
    TWin32Accessibility& FAccessibility;
    TWin32Fonts& FFonts;
    TFontData FFontData;
    TColor FColor = TColor::clWindow;
    std::string FAccessibleName;
    // Declared before the window, so the window goes first.
    TSharedFont FFont;
    TBrush FBrush;
    TWindowHandle FHandle;
};

} // namespace Framework

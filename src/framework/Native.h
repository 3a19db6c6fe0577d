#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/Graphics.h"

namespace Framework {

// The seam between the framework and a native toolkit. Components keep their
// properties themselves and hand them to these interfaces once a native
// control exists; a backend (Qt on Linux, Win32 on Windows) implements them.
// Events come back only through the dispatcher, which never lets an
// exception escape. Text crosses the seam as UTF-8.

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TBounds&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TSize&) const = default;
};

// How far a window's frame reaches beyond its client area on each side.
struct TFrameExtents {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TFrameExtents&) const = default;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TMessageIcon { Error, Warning, Information };

class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    // Runs Handler and reports whatever it throws; returns normally always.
    virtual void Dispatch(const std::function<void()>& Handler) noexcept = 0;
};

// How a backend hands an event to the framework: through Dispatcher, or,
// when there is none (no application object), by running Handler and
// dropping what it throws, since nothing may unwind through a toolkit's
// event loop and nobody is there to report it.
void DispatchEvent(IEventDispatcher* Dispatcher, const std::function<void()>& Handler) noexcept;

// Where every native event that means an event for the framework comes in:
// a backend's platform holds one, and its windows and controls hand each
// event to it, so that each runs through the framework's dispatcher and no
// exception ever reaches the toolkit.
class TEventHub {
public:
    void SetDispatcher(IEventDispatcher* Dispatcher) { FDispatcher = Dispatcher; }
    void Dispatch(const std::function<void()>& Handler) noexcept;
    // Whether a window the user asks to close may close, as OnCloseQuery
    // answers through the dispatcher. Without a handler, or when it fails,
    // the window closes: an error must not keep the user from closing it.
    bool MayClose(const std::function<bool()>& OnCloseQuery) noexcept;

private:
    IEventDispatcher* FDispatcher = nullptr;
};

class INativeControl {
public:
    virtual ~INativeControl() = default;
    // For a top-level window the bounds are its outer frame on the screen;
    // for a child, its rectangle in the parent's client area.
    virtual void SetBounds(const TBounds& Bounds) = 0;
    virtual void SetFont(const TFontData& Font) = 0;
    virtual void SetColor(TColor Color) = 0;
    // Shows or hides the control: the one way for a child and a window
    // alike. A window shows in its window state (SetWindowState).
    virtual void SetVisible(bool Visible) = 0;
    virtual void SetEnabled(bool Enabled) = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    // What assistive technology (a screen reader) calls the control.
    virtual void SetAccessibleName(std::string_view Name) = 0;
    // Whether Tab and Shift+Tab stop at a child control; it still takes the
    // focus when clicked. Never asked of a top-level window.
    virtual void SetTabStop(bool TabStop) = 0;
};

// A push button. OnClick comes from a click with the mouse and from the
// keyboard while the button has the focus: Enter clicks it when it goes
// down, Space when it is let go, and a key held down clicks once however
// long it is held and however its repeats arrive. A disabled button never
// clicks.
class INativeButton : public INativeControl {
public:
    virtual void SetCaption(std::string_view Caption) = 0;
};

// What a memo's box does with its keys and long lines, fixed when it is made
// and changed as a whole.
struct TMemoStyle {
    TScrollStyle ScrollBars = TScrollStyle::ssNone;
    bool WordWrap = true;
    bool WantReturns = true;
    bool WantTabs = false;
    bool operator==(const TMemoStyle&) const = default;
};

// A multi-line edit box: it only holds and shows text. What a line is, and
// when changes reach the box, is the framework's business. Text crosses
// this seam with CR LF line breaks only, whatever the toolkit stores; text
// read back may hold what the user typed or pasted, line breaks of any kind.
class INativeMemo : public INativeControl {
public:
    virtual std::string Text() const = 0;
    // How many UTF-16 units Text holds, each line break counted as the two
    // of CR LF; reading it costs no more than a member's read, so a text
    // that cannot be the same for its length need not be read to be told.
    virtual std::size_t TextLength() const = 0;
    // The caret goes to the start.
    virtual void SetText(std::string_view Text) = 0;
    // Adds Text at the end; the user's caret and selection stay where they are.
    virtual void AppendText(std::string_view Text) = 0;
    // A number that is different after every change of the text, whoever
    // made it (the user, another program, these calls), and the same while
    // the text stays: what the framework read of the text is good until it
    // changes. Reading it costs no more than a member's read.
    virtual std::uint64_t TextRevision() const = 0;
    virtual void SetStyle(const TMemoStyle& Style) = 0;
};

class INativeWindow : public INativeControl {
public:
    virtual void SetCaption(std::string_view Caption) = 0;
    // Normal, maximised or minimised (without taking the focus), set apart
    // from whether the window shows: a hidden window takes the state when it
    // is next shown, a shown one at once. Normal until told otherwise.
    virtual void SetWindowState(TWindowState State) = 0;
    // Keyboard focus moves through Controls in this order.
    virtual void SetTabOrder(std::span<INativeControl* const> Controls) = 0;
    // The frame this window has, or will have once shown, as well as the
    // toolkit can tell before showing it; all zero when it draws none. May
    // wait for the window manager's answer (on X up to half a second).
    virtual TFrameExtents LearnFrameExtents() = 0;
    // The frame it would have on a screen of that resolution, for toolkits
    // whose frames grow with it; the one frame where they do not.
    virtual TFrameExtents FrameExtentsAt(int PixelsPerInch)
    {
        (void)PixelsPerInch;
        return LearnFrameExtents();
    }
};

struct TNativeButtonEvents {
    std::function<void()> OnClick;
};

struct TNativeWindowEvents {
    // The user asks to close the window; the window closes only when this returns true.
    std::function<bool()> OnCloseQuery;
    // The user moved or resized the window (outer frame on the screen).
    std::function<void(const TBounds&)> OnBoundsChanged;
    // The system is about to move the window to a screen of another
    // resolution: the outer size it wants there.
    std::function<TSize(int PixelsPerInch)> OnSizeAtResolution;
    // The window is on a screen of another resolution now; the system
    // suggests Bounds (outer frame) for it there.
    std::function<void(int PixelsPerInch, const TBounds& Bounds)> OnResolutionChanged;
};

class INativePlatform {
public:
    virtual ~INativePlatform() = default;

    virtual void SetDispatcher(IEventDispatcher* Dispatcher) = 0;

    virtual std::unique_ptr<INativeWindow> CreateFormWindow(TNativeWindowEvents Events) = 0;
    virtual std::unique_ptr<INativeButton> CreateButton(INativeWindow& Parent, TNativeButtonEvents Events) = 0;
    virtual std::unique_ptr<INativeMemo> CreateMemo(INativeWindow& Parent, const TMemoStyle& Style) = 0;

    // The resolution the toolkit lays text out at, in its own pixels.
    virtual int ScreenPixelsPerInch() const = 0;
    // The resolution of the screen a window with that outer frame opens on;
    // the one resolution where the toolkit has one for all its screens.
    virtual int ScreenPixelsPerInchAt(const TBounds& Frame) const
    {
        (void)Frame;
        return ScreenPixelsPerInch();
    }
    // The work area (the screen less its panels and task bars) of the
    // screen where a window with that outer frame lies, or of the nearest
    // one when it lies on none; empty when the toolkit cannot tell.
    virtual TBounds WorkAreaAt(const TBounds& Frame) const = 0;
    // The height of a line of text in Font as the screen draws it.
    virtual int TextHeight(const TFontData& Font) const = 0;

    // Modal: returns when the user dismisses the box.
    virtual void ShowMessageBox(std::string_view Text, std::string_view Caption, TMessageIcon Icon) = 0;
    // The executable's icon resource of that name becomes the icon of the
    // application and its windows; without one the toolkit's default stays.
    virtual void LoadApplicationIcon(std::string_view ResourceName) = 0;
    // The bytes of the executable's own resource of that type ("RCDATA") and
    // name, both compared without regard to ASCII case, as on Windows; they
    // last as long as the process. Nothing when there is no such resource.
    virtual std::optional<std::span<const std::uint8_t>> ResourceData(std::string_view Type,
                                                                      std::string_view Name) const = 0;

    // Processes events until Quit is called.
    virtual void RunEventLoop() = 0;
    virtual void Quit() = 0;

    // The executable's file name without its folder (as this system separates
    // folders), as UTF-8: bytes that are not UTF-8 come out as U+FFFD.
    virtual std::string ExecutableFileName() const = 0;
    // Full Unicode lower case of UTF-8 text, the same in every locale.
    virtual std::string LowerCase(std::string_view Text) const = 0;
    // How the process was asked to show its first window (3 maximised, 7 minimised).
    virtual int StartupShowCommand() const = 0;
};

} // namespace Framework

#pragma once

#include <QMargins>
#include <QWidget>

#include <memory>
#include <optional>

#include "platform/qt/QtControl.h"

namespace Framework {

class TFormWidget;
class TX11WindowWatcher;

// A top-level window. Its bounds are the outer frame. The window manager is
// asked for its frame before the window is first shown, so that the first
// frame already has the size asked for; should the frame turn out otherwise
// once mapped, or the window manager announces none and frames the window
// where it was mapped, size and place are corrected then, until the window
// has been seen where it was asked to go, or the user moves or resizes it.
// It goes where it is asked to go: the framework keeps it on the screen.
class TQtWindow final : public TQtControl<INativeWindow, QWidget> {
public:
    TQtWindow(TEventHub& Hub, TNativeWindowEvents Events);
    ~TQtWindow() override;

    void SetBounds(const TBounds& Bounds) override;
    void SetCaption(std::string_view Caption) override;
    void SetWindowState(TWindowState State) override;
    void SetTabOrder(std::span<INativeControl* const> Controls) override;
    TFrameExtents LearnFrameExtents() override;

private:
    friend class TFormWidget;
    friend class TX11WindowWatcher;
    // The frame as Qt reports it once the window manager has framed the
    // window, and until then the one the window manager said it would draw:
    // asked of the X server once, which may take up to half a second.
    QMargins WaitForFrame();
    void ApplyOuterBounds();
    // Outer less FFrameUsed, onto the widget.
    void PlaceWidget();
    void FrameMayHaveChanged();
    void Rescale();
    // Tells the framework FOuter, where the window is now.
    void BoundsChangedHere();
    void Reparented();
    bool CloseRequested();

    TNativeWindowEvents FEvents;
    TBounds FOuter;
    QMargins FFrameUsed;
    bool FApplying = false;
    // FOuter is the framework's, not yet seen on the framed window.
    bool FAsked = false;
    bool FFramed = false;
    // The scale of the screen the window was last placed on.
    qreal FScale = 0;
    bool FRescaling = false;
    std::optional<QMargins> FAnnouncedFrame;
    std::optional<QMargins> FMeasuredFrame;
    std::unique_ptr<TX11WindowWatcher> FX11Watcher;
};

} // namespace Framework

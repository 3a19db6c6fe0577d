#pragma once

#include <QWidget>

#include "platform/qt/QtControl.h"

class TFormWidget;

// A top-level window. Its bounds are the outer frame: the window manager's
// frame is known only once the window is mapped, so the client size is
// corrected then, until the user moves or resizes the window.
class TQtWindow final : public TQtControl<INativeWindow, QWidget> {
public:
    TQtWindow(TQtEventHub& Hub, TNativeWindowEvents Events);

    void SetBounds(const TBounds& Bounds) override;
    void SetCaption(std::string_view Caption) override;
    void Show(TWindowState State) override;
    void Hide() override;
    void SetTabOrder(std::span<INativeControl* const> Controls) override;
    TFrameExtents FrameExtents() const override;

private:
    friend class TFormWidget;
    void ApplyOuterBounds();
    void FrameMayHaveChanged();
    bool CloseRequested();

    TNativeWindowEvents FEvents;
    TBounds FOuter;
    QMargins FFrameUsed;
    bool FApplying = false;
};

#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace Framework {

// The frame the window manager will put round Window, asked of it before
// the window is first shown, so that the first frame already has the size
// asked for. Nothing without a window manager that answers such requests
// (or off X11); the wait for the answer is bounded.
std::optional<QMargins> AskFrameExtents(QWidget& Window);

// The frame a window manager has put round Window, measured from the
// windows that hold it, for window managers that announce none (twm);
// nothing while Window is not held by another window (or off X11).
std::optional<QMargins> MeasureFrame(QWidget& Window);

} // namespace Framework

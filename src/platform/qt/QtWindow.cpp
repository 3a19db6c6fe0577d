#include "platform/qt/QtWindow.h"

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>

#include <xcb/xcb.h>

#include "framework/SysUtils.h"
#include "platform/qt/QtFrameRequest.h"

namespace Framework {

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TQtWindow& Owner) : FOwner(Owner) {}

protected:
    void closeEvent(QCloseEvent* Event) override
    {
        if (FOwner.CloseRequested())
            Event->accept();
        else
            Event->ignore();
    }
    void moveEvent(QMoveEvent* Event) override
    {
        QWidget::moveEvent(Event);
        FOwner.FrameMayHaveChanged();
    }
    void resizeEvent(QResizeEvent* Event) override
    {
        QWidget::resizeEvent(Event);
        FOwner.FrameMayHaveChanged();
    }

private:
    TQtWindow& FOwner;
};

// What happens to the window on the X server that Qt does not pass on.
// Another client may destroy it (xdotool windowclose, a session tool): the
// form then ends as if the user had closed it, rather than run on with
// nothing to show. A window manager that announces no frame (twm) puts the
// window into its frame without moving it: the frame is learnt then, and
// the form placed again.
class TX11WindowWatcher : public QAbstractNativeEventFilter {
public:
    explicit TX11WindowWatcher(TQtWindow& Owner) : FOwner(Owner)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override
    {
        if (Type != "xcb_generic_event_t")
            return false;
        QWidget& Window = *FOwner.FWidget;
        auto* Event = static_cast<xcb_generic_event_t*>(Message);
        switch (Event->response_type & 0x7f) {
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<xcb_destroy_notify_event_t*>(Event)->window == Window.internalWinId())
                QMetaObject::invokeMethod(&Window, &QWidget::close, Qt::QueuedConnection);
            break;
        case XCB_REPARENT_NOTIFY:
            // Queued: Qt learns of the new parent after this filter.
            if (reinterpret_cast<xcb_reparent_notify_event_t*>(Event)->window == Window.internalWinId())
                QMetaObject::invokeMethod(&Window, [this] { FOwner.Reparented(); }, Qt::QueuedConnection);
            break;
        }
        return false;
    }

private:
    TQtWindow& FOwner;
};

namespace {

QMargins FrameMargins(const QWidget& Widget)
{
    QRect Frame = Widget.frameGeometry();
    QRect Client = Widget.geometry();
    return {Client.left() - Frame.left(), Client.top() - Frame.top(), Frame.right() - Client.right(),
            Frame.bottom() - Client.bottom()};
}

} // namespace

TQtWindow::TQtWindow(TEventHub& Hub, TNativeWindowEvents Events)
    : TQtControl(Hub, nullptr, TQtSurface::Window), FEvents(std::move(Events))
{
    FWidget = new TFormWidget(*this);
    FWidget->setAutoFillBackground(true);
    // The framework ends the application when the main form closes, not Qt.
    FWidget->setAttribute(Qt::WA_QuitOnClose, false);
    FX11Watcher = std::make_unique<TX11WindowWatcher>(*this);
}

TQtWindow::~TQtWindow()
{
    TQtCall Call;
    FX11Watcher.reset();
}

void TQtWindow::SetBounds(const TBounds& Bounds)
{
    TQtCall Call;
    FOuter = Bounds;
    FAsked = true;
    ApplyOuterBounds();
}

QMargins TQtWindow::WaitForFrame()
{
    QMargins Reported = FrameMargins(*FWidget);
    if (!Reported.isNull())
        FFramed = true;
    if (FFramed)
        return Reported;
    if (!FAnnouncedFrame)
        FAnnouncedFrame = AskFrameExtents(*FWidget).value_or(QMargins());
    if (FAnnouncedFrame->isNull() && FMeasuredFrame)
        return *FMeasuredFrame;
    return *FAnnouncedFrame;
}

// Qt learns the frame of a window manager that announces none only when it
// next measures it, which a frame put round the window without moving it
// does not make it do.
void TQtWindow::Reparented()
{
    FMeasuredFrame = MeasureFrame(*FWidget);
    FrameMayHaveChanged();
}

void TQtWindow::ApplyOuterBounds()
{
    FApplying = true;
    // Asking for the frame makes the native window: placed first as if no
    // frame came, it is made in the size it keeps where none does, rather
    // than in Qt's default size and configured again (which Qt, once the
    // window is mapped, answers with round trips to the X server).
    if (!FWidget->internalWinId()) {
        FFrameUsed = QMargins();
        PlaceWidget();
    }
    FFrameUsed = WaitForFrame();
    PlaceWidget();
    FScale = FWidget->devicePixelRatioF();
    FApplying = false;
}

void TQtWindow::PlaceWidget()
{
    // A form may state any 32-bit bounds: held to the range, not overflowed.
    const int Width = SaturatedSub(SaturatedSub(FOuter.Width, FFrameUsed.left()), FFrameUsed.right());
    const int Height = SaturatedSub(SaturatedSub(FOuter.Height, FFrameUsed.top()), FFrameUsed.bottom());
    if (FFramed || FFrameUsed.isNull()) {
        FWidget->resize(std::max(Width, 1), std::max(Height, 1));
        // For a top-level window Qt's move() places the frame, not the client
        // area, as far as Qt knows the frame; when it learns the frame on the
        // first map the window moves, and this is done again.
        FWidget->move(FOuter.Left, FOuter.Top);
    } else {
        // The window manager announced its frame, or has framed the window
        // without Qt knowing yet: the client area goes where that frame
        // leaves it.
        FWidget->setGeometry(SaturatedAdd(FOuter.Left, FFrameUsed.left()), SaturatedAdd(FOuter.Top, FFrameUsed.top()),
                             std::max(Width, 1), std::max(Height, 1));
    }
}

// A frame learnt only once the window is up moves it again, to where the
// framework asked, until it has been seen there framed. After that the
// window is where the user or the window manager puts it, and a frame that
// changes then is its new frame there.
void TQtWindow::FrameMayHaveChanged()
{
    if (FApplying || FWidget->isMinimized() || FWidget->isMaximized())
        return;
    const QMargins Frame = WaitForFrame();
    if (Frame != FFrameUsed && FAsked) {
        ApplyOuterBounds();
        return;
    }
    FFrameUsed = Frame;
    if (!FWidget->isVisible())
        return;
    if (FFramed || FMeasuredFrame)
        FAsked = false;
    // On a screen of another scale Qt tells the new size before the new
    // place: the window is rescaled once both have come.
    if (FWidget->devicePixelRatioF() != FScale) {
        FScale = FWidget->devicePixelRatioF();
        if (!FRescaling) {
            FRescaling = true;
            QMetaObject::invokeMethod(FWidget, [this] { Rescale(); }, Qt::QueuedConnection);
        }
    }
    if (FRescaling)
        return;
    const QRect Outer = FWidget->frameGeometry();
    const TBounds Now{Outer.x(), Outer.y(), Outer.width(), Outer.height()};
    if (Now == FOuter)
        return;
    FOuter = Now;
    FAsked = false;
    BoundsChangedHere();
}

// On a screen of another scale the window keeps its size in Qt's pixels,
// as the form is laid out for them (Qt keeps its size in the screen's),
// and the top left corner of its frame where the user put it.
void TQtWindow::Rescale()
{
    FRescaling = false;
    if (FWidget->isMinimized() || FWidget->isMaximized() || !FWidget->isVisible())
        return;
    const QRect Outer = FWidget->frameGeometry();
    FOuter = {Outer.x(), Outer.y(), FOuter.Width, FOuter.Height};
    FAsked = false;
    ApplyOuterBounds();
    BoundsChangedHere();
}

void TQtWindow::BoundsChangedHere()
{
    const TBounds Bounds = FOuter;
    TFrameworkCall Call;
    if (FEvents.OnBoundsChanged)
        FHub.Dispatch([&] { FEvents.OnBoundsChanged(Bounds); });
}

bool TQtWindow::CloseRequested()
{
    TFrameworkCall Call;
    return FHub.MayClose(FEvents.OnCloseQuery);
}

void TQtWindow::SetCaption(std::string_view Caption)
{
    TQtCall Call;
    FWidget->setWindowTitle(ToQString(Caption));
}

// Qt keeps a window's state apart from its visibility too: a hidden
// window takes it when shown, as showMaximized and showMinimized do.
void TQtWindow::SetWindowState(TWindowState State)
{
    TQtCall Call;
    const Qt::WindowStates Others = FWidget->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (State) {
    case TWindowState::wsMaximized:
        FWidget->setWindowState(Others | Qt::WindowMaximized);
        break;
    case TWindowState::wsMinimized:
        FWidget->setAttribute(Qt::WA_ShowWithoutActivating);
        FWidget->setWindowState((Others & ~Qt::WindowActive) | Qt::WindowMinimized);
        break;
    case TWindowState::wsNormal:
        FWidget->setWindowState(Others);
        break;
    }
}

void TQtWindow::SetTabOrder(std::span<INativeControl* const> Controls)
{
    TQtCall Call;
    QWidget* Previous = nullptr;
    for (INativeControl* Control : Controls) {
        // A widget gone with another window has no place in this one's order.
        QWidget* Current = WidgetOf(*Control);
        if (!Current)
            continue;
        if (Previous)
            QWidget::setTabOrder(Previous, Current);
        Previous = Current;
    }
}

TFrameExtents TQtWindow::LearnFrameExtents()
{
    TQtCall Call;
    QMargins Extents = WaitForFrame();
    return {Extents.left(), Extents.top(), Extents.right(), Extents.bottom()};
}

} // namespace Framework

#include "platform/qt/QtWindow.h"

#include <QCloseEvent>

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

namespace {

QMargins FrameMargins(const QWidget& Widget)
{
    QRect Frame = Widget.frameGeometry();
    QRect Client = Widget.geometry();
    return {Client.left() - Frame.left(), Client.top() - Frame.top(), Frame.right() - Client.right(),
            Frame.bottom() - Client.bottom()};
}

} // namespace

TQtWindow::TQtWindow(TQtEventHub& Hub, TNativeWindowEvents Events)
    : TQtControl(Hub, nullptr, QPalette::Window, QPalette::WindowText), FEvents(std::move(Events))
{
    FWidget = new TFormWidget(*this);
    FWidget->setAutoFillBackground(true);
    // The framework ends the application when the main form closes, not Qt.
    FWidget->setAttribute(Qt::WA_QuitOnClose, false);
}

void TQtWindow::SetBounds(const TBounds& Bounds)
{
    FOuter = Bounds;
    ApplyOuterBounds();
}

QMargins TQtWindow::Frame() const
{
    QMargins Reported = FrameMargins(*FWidget);
    if (!Reported.isNull())
        FFramed = true;
    if (FFramed)
        return Reported;
    if (!FAnnouncedFrame)
        FAnnouncedFrame = AskFrameExtents(*FWidget).value_or(QMargins());
    return *FAnnouncedFrame;
}

void TQtWindow::ApplyOuterBounds()
{
    FApplying = true;
    FFrameUsed = Frame();
    int Width = FOuter.Width - FFrameUsed.left() - FFrameUsed.right();
    int Height = FOuter.Height - FFrameUsed.top() - FFrameUsed.bottom();
    if (FFramed || FFrameUsed.isNull()) {
        FWidget->resize(std::max(Width, 1), std::max(Height, 1));
        // For a top-level window Qt's move() places the frame, not the client
        // area, as far as Qt knows the frame; when it learns the frame on the
        // first map the window moves, and this is done again.
        FWidget->move(FOuter.Left, FOuter.Top);
    } else {
        // The window manager announced its frame, Qt does not know it yet:
        // the client area goes where that frame will leave it.
        FWidget->setGeometry(FOuter.Left + FFrameUsed.left(), FOuter.Top + FFrameUsed.top(), std::max(Width, 1),
                             std::max(Height, 1));
    }
    FApplying = false;
}

void TQtWindow::FrameMayHaveChanged()
{
    if (FApplying || FWidget->isMinimized() || FWidget->isMaximized())
        return;
    if (Frame() != FFrameUsed) {
        ApplyOuterBounds();
        return;
    }
    QRect Frame = FWidget->frameGeometry();
    TBounds Now{Frame.x(), Frame.y(), Frame.width(), Frame.height()};
    if (Now == FOuter || !FWidget->isVisible())
        return;
    FOuter = Now;
    if (FEvents.OnBoundsChanged)
        FHub.Dispatch([&] { FEvents.OnBoundsChanged(Now); });
}

bool TQtWindow::CloseRequested()
{
    bool Accepted = true;
    if (FEvents.OnCloseQuery)
        FHub.Dispatch([&] { Accepted = FEvents.OnCloseQuery(); });
    return Accepted;
}

void TQtWindow::SetCaption(std::string_view Caption)
{
    FWidget->setWindowTitle(ToQString(Caption));
}

void TQtWindow::Show(TWindowState State)
{
    switch (State) {
    case TWindowState::wsMaximized:
        FWidget->showMaximized();
        break;
    case TWindowState::wsMinimized:
        FWidget->setAttribute(Qt::WA_ShowWithoutActivating);
        FWidget->showMinimized();
        break;
    case TWindowState::wsNormal:
        FWidget->show();
        break;
    }
}

void TQtWindow::Hide()
{
    FWidget->hide();
}

void TQtWindow::SetTabOrder(std::span<INativeControl* const> Controls)
{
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

TFrameExtents TQtWindow::FrameExtents() const
{
    QMargins Extents = Frame();
    return {Extents.left(), Extents.top(), Extents.right(), Extents.bottom()};
}

} // namespace Framework

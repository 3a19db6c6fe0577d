#include "platform/qt/QtButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace Framework {

namespace {

// Enter on a focused button presses it, as Space does: what users of
// desktop programs expect, where Qt does so only inside dialogs. Held down,
// either key presses once. X sends a held key's repeats as a release and a
// press together, which Qt does not always mark as repeats, so a release
// counts only when no press of the same key follows within a moment: Enter
// presses when it goes down, Space when it is let go.
class TPushButton : public QPushButton {
public:
    explicit TPushButton(QWidget* Parent) : QPushButton(Parent)
    {
        FLetGo.setSingleShot(true);
        connect(&FLetGo, &QTimer::timeout, this, [this] { LetGo(); });
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        const int Key = Event->key();
        const bool Repeat = Event->isAutoRepeat() || (FHeld != 0 && Key == FHeld);
        if (Repeat) {
            FLetGo.stop();
        } else if (FLetGo.isActive()) {
            // Any other key comes after what letting go of the held one
            // does. The click may take the button away (the key was spent
            // on it), or hide it or move the focus on: then the key is not
            // for this button.
            if (!FinishLetGo()) {
                Event->accept();
                return;
            }
            if (!hasFocus()) {
                Event->ignore();
                return;
            }
        }
        const bool Enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
        if (Enter && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // At once, not animated: an animated press is dropped when the
            // focus moves on (a quick Tab) before it ends.
            if (!Repeat) {
                FHeld = Key;
                click();
            }
            Event->accept();
            return;
        }
        if (Key == Qt::Key_Space && Repeat) {
            Event->accept();
            return;
        }
        if (Key == Qt::Key_Space)
            FHeld = Key;
        QPushButton::keyPressEvent(Event);
    }
    void keyReleaseEvent(QKeyEvent* Event) override
    {
        if (FHeld == 0 || Event->key() != FHeld) {
            QPushButton::keyReleaseEvent(Event);
            return;
        }
        Event->accept();
        if (Event->isAutoRepeat())
            return;
        // Events made by a program carry no time stamp and have no repeats.
        if (Event->timestamp() == 0)
            LetGo();
        else
            FLetGo.start(RepeatWait);
    }
    void focusOutEvent(QFocusEvent* Event) override
    {
        // Qt is in the middle of moving the focus to another widget, which
        // the click may take away: it comes once the move is done.
        if (FLetGo.isActive()) {
            FLetGo.stop();
            QMetaObject::invokeMethod(this, [this] { click(); }, Qt::QueuedConnection);
        }
        FHeld = 0;
        QPushButton::focusOutEvent(Event);
    }
    void mousePressEvent(QMouseEvent* Event) override
    {
        if (FLetGo.isActive()) {
            // Taken as used by a button that the click took away, so that
            // Qt does not pass it on through what was its parent.
            if (!FinishLetGo()) {
                Event->accept();
                return;
            }
            if (!isVisible()) {
                Event->ignore();
                return;
            }
        }
        QPushButton::mousePressEvent(Event);
    }

private:
    // A repeat's press comes with its release; this is only slack for a busy machine.
    static constexpr int RepeatWait = 25;

    void LetGo()
    {
        const int Key = FHeld;
        FHeld = 0;
        if (Key == Qt::Key_Space) {
            QKeyEvent Release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
            QPushButton::keyReleaseEvent(&Release);
        }
    }
    // Lets go of the held key now. Returns false when the button is gone:
    // the click may have destroyed it, once the handler returned.
    [[nodiscard]] bool FinishLetGo()
    {
        FLetGo.stop();
        const QPointer<TPushButton> Self(this);
        LetGo();
        return !Self.isNull();
    }

    QTimer FLetGo;
    // The key held down on the button, until it is let go.
    int FHeld = 0;
};

} // namespace

TQtButton::TQtButton(TEventHub& Hub, QWidget* Parent, TNativeButtonEvents Events)
    : TQtControl(Hub, new TPushButton(Parent), TQtSurface::Button), FEvents(std::move(Events))
{
    QObject::connect(FWidget.data(), &QPushButton::clicked, FWidget.data(), [this] {
        TFrameworkCall Call;
        if (FEvents.OnClick)
            FHub.Dispatch(FEvents.OnClick);
    });
}

void TQtButton::SetCaption(std::string_view Caption)
{
    TQtCall Call;
    // A caption's '&' marks the accelerator key, as in Qt.
    if (FWidget)
        FWidget->setText(ToQString(Caption));
}

} // namespace Framework

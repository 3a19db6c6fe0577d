#include "platform/qt/QtButton.h"

#include <QKeyEvent>
#include <QTimer>

namespace {

// Enter on a focused button presses it, as Space does: what users of
// desktop programs expect, where Qt does so only inside dialogs. Held down,
// either key presses once. X sends a held key's repeats as a release and a
// press with the same time stamp, which Qt does not always mark as repeats:
// Enter's animated press starts over with each, and clicks once after the
// last; Space, which presses when let go, waits a moment after its release
// to see whether a repeat follows.
class TPushButton : public QPushButton {
public:
    explicit TPushButton(QWidget* Parent) : QPushButton(Parent)
    {
        FSpaceRelease.setSingleShot(true);
        connect(&FSpaceRelease, &QTimer::timeout, this, [this] { ReleaseSpace(); });
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        const bool SpaceRepeat = Event->key() == Qt::Key_Space && IsRepeat(*Event);
        // Any other key comes after the press that Space's release made.
        if (!SpaceRepeat)
            FinishSpaceRelease();
        bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
        if (Enter && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!Event->isAutoRepeat())
                animateClick();
            Event->accept();
            return;
        }
        if (SpaceRepeat) {
            // Still held: the press waiting for its release goes on waiting.
            FSpaceRelease.stop();
            Event->accept();
            return;
        }
        QPushButton::keyPressEvent(Event);
    }
    void keyReleaseEvent(QKeyEvent* Event) override
    {
        FReleasedKey = Event->key();
        FReleasedAt = Event->timestamp();
        // Events made by a program carry no time stamp and have no repeats.
        if (Event->key() == Qt::Key_Space && isDown() && Event->timestamp() != 0) {
            if (!Event->isAutoRepeat())
                FSpaceRelease.start(RepeatWait);
            Event->accept();
            return;
        }
        QPushButton::keyReleaseEvent(Event);
    }
    void focusOutEvent(QFocusEvent* Event) override
    {
        FinishSpaceRelease();
        QPushButton::focusOutEvent(Event);
    }

private:
    // A repeat's press comes with its release; this is only slack for a busy machine.
    static constexpr int RepeatWait = 25;

    void ReleaseSpace()
    {
        QKeyEvent Release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        QPushButton::keyReleaseEvent(&Release);
    }
    void FinishSpaceRelease()
    {
        if (!FSpaceRelease.isActive())
            return;
        FSpaceRelease.stop();
        ReleaseSpace();
    }
    bool IsRepeat(const QKeyEvent& Event) const
    {
        return Event.isAutoRepeat()
            || (Event.timestamp() != 0 && Event.key() == FReleasedKey && Event.timestamp() == FReleasedAt);
    }

    QTimer FSpaceRelease;
    int FReleasedKey = 0;
    quint64 FReleasedAt = 0;
};

} // namespace

TQtButton::TQtButton(TQtEventHub& Hub, QWidget* Parent, TNativeButtonEvents Events)
    : TQtControl(Hub, new TPushButton(Parent), QPalette::Button, QPalette::ButtonText), FEvents(std::move(Events))
{
    QObject::connect(FWidget.data(), &QPushButton::clicked, FWidget.data(), [this] {
        if (FEvents.OnClick)
            FHub.Dispatch(FEvents.OnClick);
    });
}

void TQtButton::SetCaption(std::string_view Caption)
{
    // A caption's '&' marks the accelerator key, as in Qt.
    FWidget->setText(ToQString(Caption));
}

#include "platform/qt/QtButton.h"

#include <QKeyEvent>

namespace Framework {

namespace {

// Enter on a focused button presses it, as Space does: what users of
// desktop programs expect, where Qt does so only inside dialogs.
class TPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
        if (Enter && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Held down, it presses once, like Space. Pressed at once rather
            // than animated: an animated press is dropped when the focus
            // moves on (a quick Tab) before it ends.
            if (!Event->isAutoRepeat())
                click();
            Event->accept();
            return;
        }
        QPushButton::keyPressEvent(Event);
    }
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
    if (FWidget)
        FWidget->setText(ToQString(Caption));
}

} // namespace Framework

#include "platform/qt/QtButton.h"

TQtButton::TQtButton(TQtEventHub& Hub, QWidget* Parent, TNativeButtonEvents Events)
    : TQtControl(Hub, new QPushButton(Parent), QPalette::Button, QPalette::ButtonText), FEvents(std::move(Events))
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

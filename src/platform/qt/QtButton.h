/*
 * Joins a push button to the shared control base and keeps the event handlers its clicks dispatch.
 */
#pragma once

#include <QPushButton>

#include "platform/qt/QtControl.h"

namespace Framework {

class TQtButton final : public TQtControl<INativeButton, QPushButton> {
public:
    TQtButton(TEventHub& Hub, QWidget* Parent, TNativeButtonEvents Events);

    void SetCaption(std::string_view Caption) override;

private:
    TNativeButtonEvents FEvents;
};

} // namespace Framework

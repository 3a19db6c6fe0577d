#pragma once

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "framework/Native.h"
#include "platform/qt/QtConvert.h"

namespace Framework {

// Lets the backend reach the widget behind any of its native controls.
class IQtWidget {
public:
    virtual QWidget* QtWidget() const = 0;

protected:
    ~IQtWidget() = default;
};

// The part every native control shares: a Qt widget that the control owns
// (Qt may have deleted it with its parent first, hence the guarded pointer),
// and the palette roles its colour and its font's colour go to.
template <class TInterface, class TWidget>
class TQtControl : public TInterface, public IQtWidget {
public:
    TQtControl(TEventHub& Hub, TWidget* Widget, QPalette::ColorRole Background, QPalette::ColorRole Foreground)
        : FHub(Hub), FWidget(Widget), FBackground(Background), FForeground(Foreground)
    {
    }
    ~TQtControl() override { delete FWidget.data(); }

    // The widget may be gone with a parent window that went first: then
    // there is nothing left to change.
    void SetBounds(const TBounds& Bounds) override
    {
        if (FWidget)
            FWidget->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
    }
    void SetFont(const TFontData& Font) override
    {
        if (!FWidget)
            return;
        FWidget->setFont(ToQFont(Font));
        SetPaletteColor(FForeground, Font.Color);
    }
    void SetColor(TColor Color) override { SetPaletteColor(FBackground, Color); }
    void SetVisible(bool Visible) override
    {
        if (FWidget)
            FWidget->setVisible(Visible);
    }
    void SetEnabled(bool Enabled) override
    {
        if (FWidget)
            FWidget->setEnabled(Enabled);
    }
    void SetFocus() override
    {
        if (FWidget)
            FWidget->setFocus(Qt::OtherFocusReason);
    }
    bool Focused() const override { return FWidget && FWidget->hasFocus(); }
    void SetAccessibleName(std::string_view Name) override
    {
        if (FWidget)
            FWidget->setAccessibleName(ToQString(Name));
    }
    void SetTabStop(bool TabStop) override
    {
        if (FWidget)
            FWidget->setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    TWidget* Widget() const { return FWidget.data(); }
    QWidget* QtWidget() const override { return FWidget.data(); }

protected:
    void SetPaletteColor(QPalette::ColorRole Role, TColor Color)
    {
        if (!FWidget)
            return;
        QPalette Palette = FWidget->palette();
        Palette.setColor(Role, ToQColor(Color, QPalette()));
        FWidget->setPalette(Palette);
    }

    TEventHub& FHub;
    QPointer<TWidget> FWidget;

private:
    QPalette::ColorRole FBackground;
    QPalette::ColorRole FForeground;
};

// The widget of a native control made by this backend.
inline QWidget* WidgetOf(INativeControl& Control)
{
    return dynamic_cast<IQtWidget&>(Control).QtWidget();
}

} // namespace Framework

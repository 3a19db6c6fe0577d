#pragma once

#include <QPointer>
#include <QWidget>

#include "framework/Native.h"
#include "platform/qt/QtControlColors.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtNativeCall.h"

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
// and its colours in the palette roles of its kind.
template <class TInterface, class TWidget>
class TQtControl : public TInterface, public IQtWidget {
public:
    TQtControl(TEventHub& Hub, TWidget* Widget, TQtSurface Surface) : FHub(Hub), FWidget(Widget), FColors(Surface)
    {
    }
    ~TQtControl() override
    {
        TQtCall Call;
        delete FWidget.data();
    }

    // The widget may be gone with a parent window that went first: then
    // there is nothing left to change.
    void SetBounds(const TBounds& Bounds) override
    {
        TQtCall Call;
        if (FWidget)
            FWidget->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
    }
    void SetFont(const TFontData& Font) override
    {
        TQtCall Call;
        if (!FWidget)
            return;
        FWidget->setFont(ToQFont(Font));
        FColors.SetText(FWidget.data(), Font.Color);
    }
    void SetColor(TColor Color) override
    {
        TQtCall Call;
        FColors.SetBackground(FWidget.data(), Color);
    }
    void SetVisible(bool Visible) override
    {
        TQtCall Call;
        if (FWidget)
            FWidget->setVisible(Visible);
    }
    void SetEnabled(bool Enabled) override
    {
        TQtCall Call;
        if (FWidget)
            FWidget->setEnabled(Enabled);
    }
    void SetFocus() override
    {
        TQtCall Call;
        if (FWidget)
            FWidget->setFocus(Qt::OtherFocusReason);
    }
    bool Focused() const override
    {
        TQtCall Call;
        return FWidget && FWidget->hasFocus();
    }
    void SetAccessibleName(std::string_view Name) override
    {
        TQtCall Call;
        if (FWidget)
            FWidget->setAccessibleName(ToQString(Name));
    }
    void SetTabStop(bool TabStop) override
    {
        TQtCall Call;
        if (FWidget)
            FWidget->setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    TWidget* Widget() const { return FWidget.data(); }
    QWidget* QtWidget() const override { return FWidget.data(); }

protected:
    TEventHub& FHub;
    QPointer<TWidget> FWidget;

private:
    TQtControlColors FColors;
};

// The widget of a native control made by this backend.
inline QWidget* WidgetOf(INativeControl& Control)
{
    return dynamic_cast<IQtWidget&>(Control).QtWidget();
}

} // namespace Framework

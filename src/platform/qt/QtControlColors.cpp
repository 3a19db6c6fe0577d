#include "platform/qt/QtControlColors.h"

#include <optional>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/qt/QtConvert.h"

namespace Framework {

namespace {

QPalette::ColorRole TextOn(QPalette::ColorRole Background)
{
    switch (Background) {
    case QPalette::Base:
        return QPalette::Text;
    case QPalette::Button:
        return QPalette::ButtonText;
    case QPalette::Highlight:
        return QPalette::HighlightedText;
    default:
        return QPalette::WindowText;
    }
}

} // namespace

TPaletteRoles OwnRoles(TQtSurface Surface)
{
    switch (Surface) {
    case TQtSurface::Window:
        return {QPalette::Window, QPalette::WindowText};
    case TQtSurface::Button:
        return {QPalette::Button, QPalette::ButtonText};
    case TQtSurface::EditBox:
        return {QPalette::Base, QPalette::Text};
    }
    return {QPalette::Window, QPalette::WindowText};
}

namespace {

// The role a system colour names whichever side of a control it colours;
// none for the text colours, which depend on the side.
std::optional<QPalette::ColorRole> RoleOf(TQtSurface Surface, TColor Color)
{
    switch (Color) {
    case TColor::clBtnFace:
        return Surface == TQtSurface::Button ? QPalette::Button : QPalette::Window;
    case TColor::clWindow:
        return QPalette::Base;
    case TColor::clHighlight:
        return QPalette::Highlight;
    case TColor::clHighlightText:
        return QPalette::HighlightedText;
    default:
        return std::nullopt;
    }
}

} // namespace

TThemeRoles ThemeRoles(TQtSurface Surface, TColor Background, TColor Text)
{
    const TPaletteRoles Own = OwnRoles(Surface);
    TThemeRoles Result;
    if (IsSystemColor(Background)) {
        const bool TextColor = Background == TColor::clWindowText || Background == TColor::clBtnText;
        Result.Background = RoleOf(Surface, Background).value_or(TextColor ? Own.Text : Own.Background);
    }
    if (IsSystemColor(Text)) {
        const QPalette::ColorRole Under = Result.Background.value_or(Own.Background);
        Result.Text = RoleOf(Surface, Text).value_or(TextOn(Under));
    }
    return Result;
}

// Copies the theme's colours into a control's palette again after the
// application's palette or the theme changed; installed on the first
// colour that needs it.
class TThemeFollower : public QObject {
public:
    TThemeFollower(QWidget& Widget, TQtControlColors& Colors) : QObject(&Widget), FColors(Colors)
    {
        Widget.installEventFilter(this);
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::ApplicationPaletteChange:
        case QEvent::PaletteChange:
        case QEvent::ThemeChange:
            // Setting the same palette again is no change, so this ends.
            FColors.Apply(*static_cast<QWidget*>(Watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    TQtControlColors& FColors;
};

void TQtControlColors::SetBackground(QWidget* Widget, TColor Color)
{
    if (FBackgroundGiven && FBackground == Color)
        return;
    FBackground = Color;
    FBackgroundGiven = true;
    if (Widget)
        Apply(*Widget);
}

void TQtControlColors::SetText(QWidget* Widget, TColor Color)
{
    if (FTextGiven && FText == Color)
        return;
    FText = Color;
    FTextGiven = true;
    if (Widget)
        Apply(*Widget);
}

void TQtControlColors::Apply(QWidget& Widget)
{
    const TPaletteRoles Own = OwnRoles(FSurface);
    // Qt's default palette is the application's with no role of its own.
    QPalette Palette;
    bool Owned = false;
    bool Follows = false;
    auto Put = [&](bool Given, TColor Color, QPalette::ColorRole Target, std::optional<QPalette::ColorRole> Theme) {
        if (!Given || Theme == Target)
            return;
        Owned = true;
        if (!Theme) {
            Palette.setColor(Target, ToQColor(Color));
            return;
        }
        Follows = true;
        const QPalette Current = QApplication::palette(&Widget);
        for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            Palette.setColor(Group, Target, Current.color(Group, *Theme));
    };
    const TThemeRoles Theme = ThemeRoles(FSurface, FBackground, FText);
    Put(FBackgroundGiven, FBackground, Own.Background, Theme.Background);
    Put(FTextGiven, FText, Own.Text, Theme.Text);

    // A palette with no role of its own gives every role back to the theme.
    if (Owned || FPaletteSet)
        Widget.setPalette(Palette);
    FPaletteSet = Owned;
    if (Follows && !FFollowing) {
        new TThemeFollower(Widget, *this);
        FFollowing = true;
    }
}

} // namespace Framework

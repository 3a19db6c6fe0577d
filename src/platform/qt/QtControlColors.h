#pragma once

#include <QPalette>

#include <optional>

#include "framework/Graphics.h"

class QWidget;

namespace Framework {

// What a native control is to the palette: each kind draws its background
// and its text in a pair of roles of its own (a form on Window with
// WindowText, a button on Button with ButtonText, an editable box on Base
// with Text).
enum class TQtSurface { Window, Button, EditBox };

struct TPaletteRoles {
    QPalette::ColorRole Background;
    QPalette::ColorRole Text;
    bool operator==(const TPaletteRoles&) const = default;
};

// The roles a kind of control draws with.
TPaletteRoles OwnRoles(TQtSurface Surface);

// The roles of the theme that a control's system colours stand for; nothing
// for an exact colour. A background colour means the role of this kind of
// control (the button face is Window on a form, Button on a button); a text
// colour means the text role that pairs with the background under it, so
// that system text on a system background always has the theme's contrast.
struct TThemeRoles {
    std::optional<QPalette::ColorRole> Background;
    std::optional<QPalette::ColorRole> Text;
};
TThemeRoles ThemeRoles(TQtSurface Surface, TColor Background, TColor Text);

// A control's colours, kept in its widget's palette. Where a colour is the
// theme's own role for the part, the role is left to the theme, which Qt
// then follows by itself; an exact colour is set as it is; a system colour
// drawn in another role is copied from the theme, and copied again whenever
// the application's palette or the theme changes. The widget's palette is
// touched only when the colours change.
class TQtControlColors {
public:
    explicit TQtControlColors(TQtSurface Surface) : FSurface(Surface) {}

    void SetBackground(QWidget* Widget, TColor Color);
    void SetText(QWidget* Widget, TColor Color);

private:
    friend class TThemeFollower;
    void Apply(QWidget& Widget);

    TQtSurface FSurface;
    // Exact colours until given, so that until then the text pairs with
    // the control's own background.
    TColor FBackground = TColor::clBlack;
    TColor FText = TColor::clBlack;
    bool FBackgroundGiven = false;
    bool FTextGiven = false;
    bool FPaletteSet = false;
    bool FFollowing = false;
};

} // namespace Framework

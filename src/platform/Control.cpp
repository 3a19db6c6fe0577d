/*
 * Keeps the properties common to controls and calls a change method when one of them changes. The
 * setters for bounds, caption, colour, visibility and enabled state ignore an equal value and
 * store a new one before that call, so the change method reads the current state. The font takes a
 * longer path: its OnChange arrives at OwnFontChanged, which decides whether the control still
 * follows its parent's font.
 */
#include "platform/Control.h"

#include "platform/PropertyValues.h"
#include "platform/SysUtils.h"
#include "platform/WinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
    // The callback holds this, so the control must stay at one address while its font is in use.
    FFont.OnChange = [this] { OwnFontChanged(); };
}

TControl::~TControl()
{
    if (FParent)
        FParent->RemoveControl(*this);
}

const TClassInfo& TControl::StaticClass()
{
    // The null factory makes CanCreate false for TControl itself.
    static const TClassInfo Info("TControl", &TComponent::StaticClass(), nullptr, {
        Property<TControl, std::int32_t>("Left", [](TControl& C, std::int32_t V) { C.SetLeft(V); }),
        Property<TControl, std::int32_t>("Top", [](TControl& C, std::int32_t V) { C.SetTop(V); }),
        Property<TControl, std::int32_t>("Width", [](TControl& C, std::int32_t V) { C.SetWidth(V); }),
        Property<TControl, std::int32_t>("Height", [](TControl& C, std::int32_t V) { C.SetHeight(V); }),
        Property<TControl, TColor>("Color", [](TControl& C, TColor V) { C.SetColor(V); }),
        Property<TControl, bool>("Visible", [](TControl& C, bool V) { C.SetVisible(V); }),
        Property<TControl, bool>("Enabled", [](TControl& C, bool V) { C.SetEnabled(V); }),
        Property<TControl, bool>("ParentFont", [](TControl& C, bool V) { C.SetParentFont(V); }),
        Property<TControl, std::uint8_t>("Font.Charset", ValueToCharset,
                                         [](TControl& C, std::uint8_t V) { C.Font().SetCharset(V); }),
        Property<TControl, TColor>("Font.Color", [](TControl& C, TColor V) { C.Font().SetColor(V); }),
        Property<TControl, std::int32_t>("Font.Height", [](TControl& C, std::int32_t V) { C.Font().SetHeight(V); }),
        Property<TControl, std::string>("Font.Name", [](TControl& C, std::string V) { C.Font().SetName(V); }),
        Property<TControl, TFontStyles>("Font.Style", ValueToFontStyles,
                                        [](TControl& C, TFontStyles V) { C.Font().SetStyle(V); }),
    });
    return Info;
}

void TControl::SetParent(TWinControl* NewParent)
{
    if (NewParent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(*this);
    // The old parent has let go by now, and FParent is set before InsertControl, so the control
    // already names its new parent during that call.
    FParent = NewParent;
    if (FParent) {
        FParent->InsertControl(*this);
        if (FParentFont)
            ParentFontChanged();
    }
}

void TControl::SetBounds(const TBounds& Bounds)
{
    if (Bounds == FBounds)
        return;
    FBounds = Bounds;
    BoundsChanged();
}

void TControl::ScaleBy(int Multiplier, int Divisor)
{
    // One SetBounds call means at most one BoundsChanged. Scaled by 120 / 96, Left 8 becomes 10
    // and Width 80 becomes 100.
    SetBounds({MulDiv(FBounds.Left, Multiplier, Divisor), MulDiv(FBounds.Top, Multiplier, Divisor),
               MulDiv(FBounds.Width, Multiplier, Divisor), MulDiv(FBounds.Height, Multiplier, Divisor)});
}

void TControl::SetCaption(std::string_view Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    CaptionChanged();
}

void TControl::SetParentFont(bool Value)
{
    // Without a parent the choice is only remembered; SetParent applies it later.
    FParentFont = Value;
    if (FParentFont)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent)
        return;
    // Marks the change as coming from the parent; otherwise OwnFontChanged, called from within
    // Assign, would clear FParentFont and the control would stop following its parent.
    FAdoptingParentFont = true;
    FFont.Assign(FParent->Font().Data());
    FAdoptingParentFont = false;
}

void TControl::OwnFontChanged()
{
    // A font change made on the control itself ends the link to the parent's font.
    if (!FAdoptingParentFont)
        FParentFont = false;
    FontChanged();
}

void TControl::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    ColorChanged();
}

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    VisibleChanged();
}

void TControl::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    EnabledChanged();
}

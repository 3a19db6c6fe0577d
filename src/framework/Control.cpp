#include "framework/Control.h"

#include <utility>

#include "framework/PropertyValues.h"
#include "framework/SetIfChanged.h"
#include "framework/SysUtils.h"
#include "framework/WinControl.h"

namespace Framework {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
    // The callback captures this, which stays valid because components cannot be copied or moved.
    FFont.OnChange = [this] { OwnFontChanged(); };
}

TControl::~TControl()
{
    // Undoes the InsertControl made by SetParent. The owner, not the parent, decides a control's
    // lifetime, so the control can go while its parent lives on.
    if (FParent)
        FParent->RemoveControl(*this);
}

namespace {

// A control that follows its parent's font states none of its own; one
// without a parent, a form, has nothing to follow.
bool OwnFont(const TComponent& Target)
{
    const auto& Control = static_cast<const TControl&>(Target);
    return !Control.ParentFont() || !Control.Parent();
}

constexpr TPropertyOptions FontOptions{.Stored = TStored::Always, .StoredIf = OwnFont};

// Pixels either way: negative for the characters' height, positive for
// the cell's; 0 leaves the size to the system. No screen's font is a
// thousand pixels high.
using TFontHeightRange = TIntegerWithin<-1000, 1000>;

// Raises a flag for the length of a scope and restores what it was.
class TFlagScope {
public:
    // The old value is kept, not assumed false, so with nested scopes the inner one puts back true
    // and just the outer one lowers the flag.
    explicit TFlagScope(bool& Flag) : FFlag(Flag), FWas(std::exchange(Flag, true)) {}
    ~TFlagScope() { FFlag = FWas; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FWas;
};

} // namespace

const TClassInfo& TControl::StaticClass()
{
    constexpr TPropertyOptions Position{.Stored = TStored::Always, .Order = TWriteOrder::Position};
    static constexpr TPropertyInfo Properties[] = {
        Property<&TControl::Left, &TControl::SetLeft>("Left", Position),
        Property<&TControl::Top, &TControl::SetTop>("Top", Position),
        Property<&TControl::Width, &TControl::SetWidth>("Width", Position),
        Property<&TControl::Height, &TControl::SetHeight>("Height", Position),
        Property<&TControl::Color, &TControl::SetColor>("Color"),
        Property<&TControl::Visible, &TControl::SetVisible>("Visible"),
        Property<&TControl::Enabled, &TControl::SetEnabled>("Enabled"),
        // Setting any font property clears it, so the font lines imply it.
        Property<&TControl::ParentFont, &TControl::SetParentFont>("ParentFont", {.Stored = TStored::Never}),
        Property<TControl, std::uint8_t, TCharsetTraits>(
            "Font.Charset", [](const TControl& C) { return C.Font().Data().Charset; },
            [](TControl& C, std::uint8_t V) { C.Font().SetCharset(V); }, FontOptions),
        Property<TControl, TColor>(
            "Font.Color", [](const TControl& C) { return C.Font().Data().Color; },
            [](TControl& C, TColor V) { C.Font().SetColor(V); }, FontOptions),
        Property<TControl, std::int32_t, TFontHeightRange>(
            "Font.Height", [](const TControl& C) { return C.Font().Height(); },
            [](TControl& C, std::int32_t V) { C.Font().SetHeight(V); }, FontOptions),
        Property<TControl, std::string>(
            "Font.Name", [](const TControl& C) { return C.Font().Data().Name; },
            [](TControl& C, std::string V) { C.Font().SetName(V); }, FontOptions),
        Property<TControl, TFontStyles, TFontStylesTraits>(
            "Font.Style", [](const TControl& C) { return C.Font().Data().Style; },
            [](TControl& C, TFontStyles V) { C.Font().SetStyle(V); }, FontOptions),
    };
    static constexpr TClassInfo Info = DescribeClass<TControl>(Properties);
    return Info;
}

void TControl::SetParent(TWinControl* NewParent)
{
    if (NewParent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(*this);
    // Set before the calls below, since ParentFontChanged reads the font through FParent. A null
    // NewParent merely detaches: the control keeps the font it last had.
    FParent = NewParent;
    if (FParent) {
        FParent->InsertControl(*this);
        if (FParentFont)
            ParentFontChanged();
    }
}

void TControl::SetBounds(const TBounds& Bounds)
{
    if (SetIfChanged(FBounds, Bounds))
        BoundsChanged();
}

void TControl::ScaleBy(int Multiplier, int Divisor)
{
    // Goes through SetBounds once, so BoundsChanged runs at most once for all four values. At 120
    // / 96 a Left of 8 becomes 10 and a Width of 75 becomes 94 (93.75 rounded).
    SetBounds({MulDiv(FBounds.Left, Multiplier, Divisor), MulDiv(FBounds.Top, Multiplier, Divisor),
               MulDiv(FBounds.Width, Multiplier, Divisor), MulDiv(FBounds.Height, Multiplier, Divisor)});
}

void TControl::SetCaption(std::string_view Value)
{
    if (SetIfChanged(FCaption, Value))
        CaptionChanged();
}

void TControl::SetParentFont(bool Value)
{
    // There is no early return for an unchanged value: setting true again takes the parent's font
    // afresh. Setting false leaves the current font as it is.
    FParentFont = Value;
    if (FParentFont)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent)
        return;
    // Lowered however Assign ends: a native control that refuses the font
    // must not leave every later font change of this control taken for the
    // parent's.
    TFlagScope Adopting(FAdoptingParentFont);
    FFont.Assign(FParent->Font().Data());
}

void TControl::OwnFontChanged()
{
    // A change outside ParentFontChanged gives the control a font of its own, and from then on
    // ParentFontChanged returns without touching it.
    if (!FAdoptingParentFont)
        FParentFont = false;
    FontChanged();
}

void TControl::SetColor(TColor Value)
{
    if (SetIfChanged(FColor, Value))
        ColorChanged();
}

void TControl::SetVisible(bool Value)
{
    if (SetIfChanged(FVisible, Value))
        VisibleChanged();
}

void TControl::SetEnabled(bool Value)
{
    if (SetIfChanged(FEnabled, Value))
        EnabledChanged();
}

} // namespace Framework

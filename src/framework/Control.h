#pragma once

#include <string>
#include <string_view>

#include "framework/Component.h"
#include "framework/Graphics.h"
#include "framework/Native.h"

namespace Framework {

class TWinControl;

// A visible element with a position in its parent, a font and a colour.
class TControl : public TComponent {
    COMPONENT_CLASS(TControl, TComponent)

public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* NewParent);

    const TBounds& BoundsRect() const { return FBounds; }
    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width; }
    int Height() const { return FBounds.Height; }
    void SetBounds(const TBounds& Bounds);
    void SetLeft(int Value) { SetBounds({Value, FBounds.Top, FBounds.Width, FBounds.Height}); }
    void SetTop(int Value) { SetBounds({FBounds.Left, Value, FBounds.Width, FBounds.Height}); }
    void SetWidth(int Value) { SetBounds({FBounds.Left, FBounds.Top, Value, FBounds.Height}); }
    void SetHeight(int Value) { SetBounds({FBounds.Left, FBounds.Top, FBounds.Width, Value}); }
    // Multiplies position and size by Multiplier / Divisor, rounding to nearest.
    virtual void ScaleBy(int Multiplier, int Divisor);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string_view Value);

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    // While true the control uses its parent's font; setting its own font clears it.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    // The parent's font changed; a control that follows it takes it over.
    void ParentFontChanged();

protected:
    // Pushes a changed property to the native control, when there is one.
    virtual void BoundsChanged() {}
    virtual void CaptionChanged() {}
    virtual void FontChanged() {}
    virtual void ColorChanged() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}

    // Sets the bounds without telling the native control: it reported them.
    void UpdateBoundsFromNative(const TBounds& Bounds) { FBounds = Bounds; }
    // Corrects bounds just set, before the native control is told of them.
    void CorrectBounds(const TBounds& Bounds) { FBounds = Bounds; }

private:
    void OwnFontChanged();

    TWinControl* FParent = nullptr;
    TBounds FBounds;
    std::string FCaption;
    TFont FFont;
    bool FParentFont = true;
    bool FAdoptingParentFont = false;
    TColor FColor = TColor::clWindow;
    bool FVisible = true;
    bool FEnabled = true;
};

} // namespace Framework

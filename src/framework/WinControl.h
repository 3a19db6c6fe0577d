#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Control.h"

namespace Framework {

// A control realised as a native control; it may hold child controls, which
// take the keyboard focus in TabOrder.
class TWinControl : public TControl {
    COMPONENT_CLASS(TWinControl, TControl)

public:
    explicit TWinControl(TComponent* AOwner) : TControl(AOwner) {}
    ~TWinControl() override;

    // Whether a form definition may place controls inside this one.
    virtual bool AcceptsControls() const { return false; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(static_cast<std::size_t>(Index)); }

    // The position among the parent's children when Tab moves the focus.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // Child windowed controls that take the focus, in tab order.
    std::vector<TWinControl*> TabList() const;

    bool HasNative() const { return FNative != nullptr; }
    // Creates the native control, and those of the children, if not there yet.
    void NativeNeeded(INativePlatform& Platform);
    // A native control lives inside its parent's: it goes with the old
    // parent and is made anew inside the new one, when that has one.
    void SetParent(TWinControl* NewParent) override;
    void SetFocus();
    bool Focused() const;

    void ScaleBy(int Multiplier, int Divisor) override;
    // Scales the children only.
    void ScaleControls(int Multiplier, int Divisor);

protected:
    friend class TControl;
    void InsertControl(TControl& Control);
    void RemoveControl(TControl& Control);

    // Makes this control's native counterpart inside ParentWindow (null for a top-level window).
    virtual std::unique_ptr<INativeControl> CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow) = 0;
    // The native control was just made: hand it every stored property but
    // its visibility, which comes after.
    virtual void InitializeNative();
    // The native control is about to be destroyed: keep what only it holds.
    virtual void DestroyingNative() {}
    INativeControl* Native() const { return FNative.get(); }
    INativeWindow* NativeWindow() const;
    // What a screen reader calls the control: its caption, or its name where
    // it has none, so that controls without captions can be told apart.
    virtual std::string AccessibleName() const;

    // Keeps the accessible name up to date; overrides call this too.
    void CaptionChanged() override;
    void BoundsChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;

private:
    void ApplyTabOrder();
    // Destroys the native controls of this control and its children.
    void DestroyNative();

    std::vector<TControl*> FControls;
    std::unique_ptr<INativeControl> FNative;
    // The toolkit FNative came from, to make it anew in another parent.
    INativePlatform* FPlatform = nullptr;
    int FTabOrder = -1;
    bool FTabStop = true;
};

} // namespace Framework

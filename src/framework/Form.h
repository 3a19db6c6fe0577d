#pragma once

#include "framework/ClassInfo.h"
#include "framework/StandardClasses.h"
#include "framework/LayoutScaling.h"
#include "framework/WinControl.h"

namespace Framework {

class TApplication;

// A top-level window whose controls come from its form definition, the
// RCDATA resource named after its class in capitals (TFORM1 for TForm1).
class TCustomForm : public TWinControl {
    COMPONENT_CLASS(TCustomForm, TWinControl)

public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // Reads the form definition into this form: creates the controls, fills
    // the published fields, binds the events. On failure it throws with the
    // object and property named, and the form must be discarded.
    void ReadFormDefinition(const TClassRegistry& Classes = StandardClasses());

    void Show(TWindowState State = TWindowState::wsNormal);
    void Hide();
    // Asks the form to close; closing the main form ends the application.
    void Close();

    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }

    void Loaded() override;
    bool AcceptsControls() const override { return true; }

protected:
    std::unique_ptr<INativeControl> CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow) override;
    void InitializeNative() override;
    void CaptionChanged() override;
    void BoundsChanged() override;
    void VisibleChanged() override;

private:
    // Not named Application: that would hide the global inside form classes.
    TApplication* OwningApplication() const;
    INativePlatform* Platform() const;
    void ScaleClientSize();
    // Frame moved, if it must, to lie wholly in its screen's work area.
    TBounds InWorkArea(const TBounds& Frame) const;
    // The frame the window has at that resolution; at an unknown one (0), the one it has.
    TFrameExtents LearnFrameAt(int PixelsPerInch) const;
    // The font height and control scale the form takes on at that resolution.
    struct TResolutionScale {
        int FontHeight = 0;
        TControlScale Controls;
    };
    TResolutionScale ScaleFor(int PixelsPerInch) const;
    TSize SizeAtResolution(int PixelsPerInch) const;
    void ResolutionChanged(int PixelsPerInch, const TBounds& Suggested);

    int FPixelsPerInch = 96;
    int FTextHeight = 0;
    bool FOldCreateOrder = false;
    // The controls were scaled by this; the client area follows once the
    // window can tell how much of the outer size its frame takes.
    TControlScale FClientScale;
    // The resolution the client area was drawn for, whose frame the stored
    // outer size holds.
    int FDrawnPixelsPerInch = 0;
};

class TForm : public TCustomForm {
    COMPONENT_CLASS(TForm, TCustomForm)

public:
    using TCustomForm::TCustomForm;
};

} // namespace Framework

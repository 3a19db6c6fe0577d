#pragma once

#include <optional>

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

    // Shows the form in State; a form already shown takes State at once.
    void Show(TWindowState State = TWindowState::wsNormal);
    void Hide();
    // Asks the form to close; closing the main form ends the application.
    void Close();

    // The resolution and the text height the form was designed at, as its
    // definition says; the layout is derived from them and the screen's.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }
    // The resolution the form is laid out for: that of the screen it was
    // read on, or moved to since; the stored one until it is read on a
    // screen, and always for a form stored without one (0).
    int CurrentPixelsPerInch() const { return FCurrentPixelsPerInch.value_or(FPixelsPerInch); }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }

    void Loaded() override;
    bool AcceptsControls() const override { return true; }

protected:
    std::unique_ptr<INativeControl> CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow) override;
    void InitializeNative() override;
    void CaptionChanged() override;
    void BoundsChanged() override;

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
    // The text height the controls are laid out for now: the form font's,
    // none (0) for a form stored without one, whose controls keep their size.
    int LaidOutTextHeight() const;
    void ResolutionChanged(int PixelsPerInch, const TBounds& Suggested);

    int FPixelsPerInch = 96;
    int FTextHeight = 0;
    bool FOldCreateOrder = false;
    // What the form was last shown as; its window opens in it.
    TWindowState FWindowState = TWindowState::wsNormal;
    std::optional<int> FCurrentPixelsPerInch;
    // The controls are scaled and the outer size is still the stored one,
    // in the stored resolution's frame: the client area follows once the
    // window can tell how much of the outer size its frame takes.
    bool FClientAreaAsStored = false;
};

class TForm : public TCustomForm {
    COMPONENT_CLASS(TForm, TCustomForm)

public:
    using TCustomForm::TCustomForm;
};

} // namespace Framework

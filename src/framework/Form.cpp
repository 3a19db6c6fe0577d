#include "framework/Form.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/Application.h"
#include "framework/FormBuilder.h"
#include "framework/PropertyValues.h"
#include "framework/Resources.h"
#include "framework/SysUtils.h"
#include "framework/WorkAreaPlacement.h"
#include "framework/streaming/FormStream.h"

namespace Framework {

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds({0, 0, 320, 240});
    SetColor(TColor::clBtnFace);
    SetVisible(false);
}

TCustomForm::~TCustomForm()
{
    // The controls go before the window that holds them.
    DestroyComponents();
}

namespace {

// 0 records no resolution and no text height: the layout is not scaled.
// The densest screens have under a thousand pixels per inch, and a line of
// text over a thousand pixels high is no form's font.
using TPixelsPerInchRange = TIntegerWithin<0, 10000>;
using TTextHeightRange = TIntegerWithin<0, 1000>;

} // namespace

const TClassInfo& TCustomForm::StaticClass()
{
    // A form always states its colour and how it was designed, as form
    // designers write them.
    static constexpr TPropertyInfo Properties[] = {
        Property<&TControl::Caption, &TControl::SetCaption>("Caption"),
        Property<&TControl::Color, &TControl::SetColor>("Color", {.Stored = TStored::Always}),
        Property<&TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch, TPixelsPerInchRange>(
            "PixelsPerInch", {.Stored = TStored::Always}),
        Property<&TCustomForm::TextHeight, &TCustomForm::SetTextHeight, TTextHeightRange>("TextHeight"),
        Property<&TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder>("OldCreateOrder",
                                                                               {.Stored = TStored::Always}),
    };
    static constexpr TClassInfo Info = DescribeClass<TCustomForm>(Properties);
    return Info;
}

const TClassInfo& TForm::StaticClass()
{
    static constexpr TClassInfo Info = DescribeClass<TForm>();
    return Info;
}

TApplication* TCustomForm::OwningApplication() const
{
    return dynamic_cast<TApplication*>(Owner());
}

INativePlatform* TCustomForm::Platform() const
{
    TApplication* App = OwningApplication();
    return App ? &App->Platform() : nullptr;
}

void TCustomForm::ReadFormDefinition(const TClassRegistry& Classes)
{
    // The lookup ignores case; the name is upper-cased (ASCII only, whatever
    // the locale) so that an error names the resource as resource scripts
    // write it.
    std::string ResourceName(ClassName());
    for (char& C : ResourceName)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    INativePlatform* Native = Platform();
    if (!Native)
        throw EComponentError("Form " + ResourceName + " has no application to read its definition from");
    TFormObject Tree = ReadFormBinary(FindResourceData(*Native, "RCDATA", ResourceName));
    BuildForm(*this, Tree, Classes);
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    INativePlatform* Native = Platform();
    if (!Native)
        return;
    // The screen the form opens on, where it was designed to open.
    const int ScreenPixelsPerInch = Native->ScreenPixelsPerInchAt(BoundsRect());
    int Height = ScaleFontHeight(Font().Height(), FPixelsPerInch, ScreenPixelsPerInch);
    if (Height != Font().Height())
        Font().SetHeight(Height);
    if (FPixelsPerInch > 0)
        FCurrentPixelsPerInch = ScreenPixelsPerInch;
    TControlScale Scale = ControlScale(LaidOutTextHeight(), FTextHeight);
    if (Scale.Needed()) {
        ScaleControls(Scale.Multiplier, Scale.Divisor);
        FClientAreaAsStored = true;
        if (HasNative())
            ScaleClientSize();
    }
}

int TCustomForm::LaidOutTextHeight() const
{
    INativePlatform* Native = Platform();
    return Native && FTextHeight > 0 ? Native->TextHeight(Font().Data()) : 0;
}

TFrameExtents TCustomForm::LearnFrameAt(int PixelsPerInch) const
{
    INativeWindow* Window = NativeWindow();
    return PixelsPerInch > 0 ? Window->FrameExtentsAt(PixelsPerInch) : Window->LearnFrameExtents();
}

void TCustomForm::ScaleClientSize()
{
    // Controls grown past an unscaled client area would be cut off by the
    // window's edge; only the frame keeps its size, or takes the one of
    // this resolution where frames grow with it.
    if (!std::exchange(FClientAreaAsStored, false))
        return;
    const TControlScale Scale = ControlScale(LaidOutTextHeight(), FTextHeight);
    if (!Scale.Needed())
        return;
    SetBounds(ScaleClientArea(BoundsRect(), LearnFrameAt(FPixelsPerInch), LearnFrameAt(CurrentPixelsPerInch()), Scale));
}

TCustomForm::TResolutionScale TCustomForm::ScaleFor(int PixelsPerInch) const
{
    TResolutionScale Result{Font().Height(), {}};
    const int Current = CurrentPixelsPerInch();
    INativePlatform* Native = Platform();
    if (!Native || Current <= 0 || PixelsPerInch <= 0 || PixelsPerInch == Current)
        return Result;
    Result.FontHeight = ScaleFontHeight(Font().Height(), Current, PixelsPerInch);
    if (FTextHeight > 0) {
        TFontData Scaled = Font().Data();
        Scaled.Height = Result.FontHeight;
        Result.Controls = ControlScale(Native->TextHeight(Scaled), LaidOutTextHeight());
    }
    return Result;
}

// The same rule as at start-up, from the resolution the form is laid out
// for now to the new one: the font by resolution, the controls and the
// client area by the text height the new font has over the present one's.
TSize TCustomForm::SizeAtResolution(int PixelsPerInch) const
{
    const TResolutionScale Scale = ScaleFor(PixelsPerInch);
    TBounds Outer = BoundsRect();
    if (HasNative() && Scale.Controls.Needed())
        Outer = ScaleClientArea(Outer, LearnFrameAt(CurrentPixelsPerInch()), LearnFrameAt(PixelsPerInch),
                                Scale.Controls);
    return {Outer.Width, Outer.Height};
}

void TCustomForm::ResolutionChanged(int PixelsPerInch, const TBounds& Suggested)
{
    const TResolutionScale Scale = ScaleFor(PixelsPerInch);
    if (Scale.FontHeight != Font().Height())
        Font().SetHeight(Scale.FontHeight);
    if (CurrentPixelsPerInch() > 0 && PixelsPerInch > 0)
        FCurrentPixelsPerInch = PixelsPerInch;
    if (Scale.Controls.Needed())
        ScaleControls(Scale.Controls.Multiplier, Scale.Controls.Divisor);
    // The frame once, where the system puts it: a place the system chose,
    // which the window keeps even where it leaves the work area.
    if (Suggested != BoundsRect()) {
        UpdateBoundsFromNative(Suggested);
        TWinControl::BoundsChanged();
    }
}

TBounds TCustomForm::InWorkArea(const TBounds& Frame) const
{
    INativePlatform* Native = Platform();
    return Native ? PlaceInWorkArea(Frame, Native->WorkAreaAt(Frame)) : Frame;
}

// Where the program puts its window, whether its form definition or its
// code says where, all of the window stays on the screen. A place the user
// or the window manager chose comes back through the window's events
// instead, and is kept as it is.
void TCustomForm::BoundsChanged()
{
    if (HasNative())
        CorrectBounds(InWorkArea(BoundsRect()));
    TWinControl::BoundsChanged();
}

void TCustomForm::Show(TWindowState State)
{
    INativePlatform* Native = Platform();
    if (!Native)
        throw EComponentError("Form " + Name() + " has no application to show it");
    // The state first, so that a new window opens in it rather than
    // changing to it once shown.
    FWindowState = State;
    if (INativeWindow* Window = NativeWindow())
        Window->SetWindowState(State);
    NativeNeeded(*Native);
    SetVisible(true);
}

void TCustomForm::Hide()
{
    SetVisible(false);
}

void TCustomForm::Close()
{
    Hide();
    if (TApplication* App = OwningApplication(); App && App->MainForm() == this)
        App->Terminate();
}

std::unique_ptr<INativeControl> TCustomForm::CreateNative(INativePlatform& Platform, INativeWindow*)
{
    TNativeWindowEvents Events;
    Events.OnCloseQuery = [this] {
        Close();
        return true;
    };
    Events.OnBoundsChanged = [this](const TBounds& Bounds) { UpdateBoundsFromNative(Bounds); };
    Events.OnSizeAtResolution = [this](int PixelsPerInch) { return SizeAtResolution(PixelsPerInch); };
    Events.OnResolutionChanged = [this](int PixelsPerInch, const TBounds& Suggested) {
        ResolutionChanged(PixelsPerInch, Suggested);
    };
    return Platform.CreateFormWindow(std::move(Events));
}

void TCustomForm::InitializeNative()
{
    ScaleClientSize();
    CorrectBounds(InWorkArea(BoundsRect()));
    TWinControl::InitializeNative();
    CaptionChanged();
    NativeWindow()->SetWindowState(FWindowState);
}

void TCustomForm::CaptionChanged()
{
    TWinControl::CaptionChanged();
    if (INativeWindow* Window = NativeWindow())
        Window->SetCaption(Caption());
}

} // namespace Framework

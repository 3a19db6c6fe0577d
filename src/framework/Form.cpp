#include "framework/Form.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/Application.h"
#include "framework/FormBuilder.h"
#include "framework/PropertyValues.h"
#include "framework/Resources.h"
#include "framework/SysUtils.h"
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

const TClassInfo& TCustomForm::StaticClass()
{
    // A form always states its colour and how it was designed, as form
    // designers write them.
    static const TClassInfo Info = DescribeClass<TCustomForm>({
        Property("Caption", &TControl::Caption, &TControl::SetCaption),
        Property("Color", &TControl::Color, &TControl::SetColor, {.Stored = TStored::Always}),
        Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch,
                 {.Stored = TStored::Always}),
        Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight),
        Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder,
                 {.Stored = TStored::Always}),
    });
    return Info;
}

const TClassInfo& TForm::StaticClass()
{
    static const TClassInfo Info = DescribeClass<TForm>();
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
    // ASCII only, whatever the locale: the build names the resource the same way.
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
    int ScreenPixelsPerInch = Native->ScreenPixelsPerInch();
    int Height = ScaleFontHeight(Font().Height(), FPixelsPerInch, ScreenPixelsPerInch);
    if (Height != Font().Height())
        Font().SetHeight(Height);
    if (FPixelsPerInch > 0)
        FPixelsPerInch = ScreenPixelsPerInch;
    TControlScale Scale = ControlScale(Native->TextHeight(Font().Data()), FTextHeight);
    if (Scale.Needed()) {
        ScaleControls(Scale.Multiplier, Scale.Divisor);
        FTextHeight = Scale.Multiplier;
        FClientScale = Scale;
        if (HandleAllocated())
            ScaleClientSize();
    }
}

void TCustomForm::ScaleClientSize()
{
    // Controls grown past an unscaled client area would be cut off by the
    // window's edge; only the frame keeps its size.
    TControlScale Scale = std::exchange(FClientScale, {});
    if (!Scale.Needed())
        return;
    TFrameExtents Frame = NativeWindow()->FrameExtents();
    const int FrameWidth = SaturatedAdd(Frame.Left, Frame.Right);
    const int FrameHeight = SaturatedAdd(Frame.Top, Frame.Bottom);
    const TBounds& Outer = BoundsRect();
    // Rounded as MulDiv rounds, but held to 32 bits where it would give -1:
    // a form may state any 32-bit size.
    auto Scaled = [&](int Size, int FrameSize) {
        const std::int64_t Product = std::int64_t{SaturatedSub(Size, FrameSize)} * Scale.Multiplier;
        const std::int64_t Half = Scale.Divisor / 2;
        const std::int64_t Client = (Product < 0 ? Product - Half : Product + Half) / Scale.Divisor;
        return SaturatedAdd(static_cast<std::int32_t>(std::clamp<std::int64_t>(Client, INT32_MIN, INT32_MAX)),
                            FrameSize);
    };
    SetBounds({Outer.Left, Outer.Top, Scaled(Outer.Width, FrameWidth), Scaled(Outer.Height, FrameHeight)});
}

void TCustomForm::Show(TWindowState State)
{
    INativePlatform* Native = Platform();
    if (!Native)
        throw EComponentError("Form " + Name() + " has no application to show it");
    HandleNeeded(*Native);
    SetVisible(true);
    NativeWindow()->Show(State);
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
    return Platform.CreateFormWindow(std::move(Events));
}

void TCustomForm::InitializeNative()
{
    ScaleClientSize();
    TWinControl::InitializeNative();
    CaptionChanged();
}

void TCustomForm::CaptionChanged()
{
    TWinControl::CaptionChanged();
    if (INativeWindow* Window = NativeWindow())
        Window->SetCaption(Caption());
}

void TCustomForm::VisibleChanged()
{
    INativeWindow* Window = NativeWindow();
    if (Window && !Visible())
        Window->Hide();
}

} // namespace Framework

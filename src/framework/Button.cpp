#include "framework/Button.h"

#include "framework/CaptionMarks.h"
#include "framework/PropertyValues.h"

namespace Framework {

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds({0, 0, 75, 25});
    SetColor(TColor::clBtnFace);
}

const TClassInfo& TButton::StaticClass()
{
    static constexpr TPropertyInfo Properties[] = {
        Property<&TControl::Caption, &TControl::SetCaption>("Caption"),
        Property<TButton, TNotifyEvent>(
            "OnClick", [](const TButton& C) -> const TNotifyEvent& { return C.OnClick; },
            [](TButton& C, TNotifyEvent V) { C.OnClick.swap(V); }),
    };
    static constexpr TClassInfo Info = DescribeClass<TButton>(Properties);
    return Info;
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

std::unique_ptr<INativeControl> TButton::CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow)
{
    // The lambda captures this, so the native button must not report a click once this object is
    // gone.
    return Platform.CreateButton(*ParentWindow, {.OnClick = [this] { Click(); }});
}

void TButton::InitializeNative()
{
    TWinControl::InitializeNative();
    CaptionChanged();
}

void TButton::CaptionChanged()
{
    TWinControl::CaptionChanged();
    if (auto* Button = static_cast<INativeButton*>(Native()))
        Button->SetCaption(Caption());
}

std::string TButton::AccessibleName() const
{
    if (Caption().empty())
        return TWinControl::AccessibleName();
    const std::string Text = WithoutMarks(Caption());
    return Text.empty() ? Name() : Text;
}

} // namespace Framework

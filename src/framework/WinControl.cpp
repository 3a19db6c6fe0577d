#include "framework/WinControl.h"

#include <algorithm>

#include "framework/Application.h"
#include "framework/PropertyValues.h"

namespace Framework {

TWinControl::~TWinControl()
{
    // Owned children go first, while this control and its native window are
    // still whole; children owned elsewhere are only let go.
    DestroyComponents();
    // Each leaves the list as it goes: no copy, so that a destructor needs
    // no memory.
    while (!FControls.empty())
        FControls.front()->SetParent(nullptr);
    DestroyNative();
}

const TClassInfo& TWinControl::StaticClass()
{
    static constexpr TPropertyInfo Properties[] = {
        Property<&TWinControl::TabOrder, &TWinControl::SetTabOrder>("TabOrder"),
        Property<&TWinControl::TabStop, &TWinControl::SetTabStop>("TabStop"),
    };
    static constexpr TClassInfo Info = DescribeClass<TWinControl>(Properties);
    return Info;
}

void TWinControl::InsertControl(TControl& Control)
{
    FControls.push_back(&Control);
    if (auto* Win = dynamic_cast<TWinControl*>(&Control); Win && Win->FTabOrder < 0)
        Win->FTabOrder = static_cast<int>(TabList().size()) - 1;
}

void TWinControl::RemoveControl(TControl& Control)
{
    std::erase(FControls, &Control);
    // The rest keep their order; the toolkit takes the one that goes out of
    // it by itself. Without memory to say the order again (often inside a
    // destructor), the order stays as it was.
    try {
        ApplyTabOrder();
    } catch (...) {
    }
}

void TWinControl::SetParent(TWinControl* NewParent)
{
    if (NewParent == Parent())
        return;
    DestroyNative();
    TControl::SetParent(NewParent);
    if (NewParent && NewParent->FNative)
        NativeNeeded(*NewParent->FPlatform);
}

void TWinControl::DestroyNative()
{
    if (!FNative)
        return;
    for (TControl* Child : FControls)
        if (auto* Win = dynamic_cast<TWinControl*>(Child))
            Win->DestroyNative();
    DestroyingNative();
    // Destroyed only once the handler that let go of it has returned: the
    // event it runs for may have come from this very control.
    if (Application)
        Application->ReleaseNative(std::move(FNative));
    else
        FNative.reset();
}

void TWinControl::SetTabStop(bool Value)
{
    FTabStop = Value;
    if (FNative && Parent())
        FNative->SetTabStop(Value);
}

void TWinControl::SetTabOrder(int Value)
{
    FTabOrder = Value;
    if (Parent())
        Parent()->ApplyTabOrder();
}

std::vector<TWinControl*> TWinControl::TabList() const
{
    // Each control goes in after those of the same order, as a stable sort
    // would put it: for a parent's few controls, in fewer bytes than the
    // library's merges.
    std::vector<TWinControl*> List;
    for (TControl* Child : FControls)
        if (auto* Win = dynamic_cast<TWinControl*>(Child))
            List.insert(std::upper_bound(List.begin(), List.end(), Win,
                                         [](const TWinControl* A, const TWinControl* B) {
                                             return A->FTabOrder < B->FTabOrder;
                                         }),
                        Win);
    return List;
}

void TWinControl::ApplyTabOrder()
{
    auto* Window = NativeWindow();
    if (!Window)
        return;
    // Every child keeps its place, tab stop or not: Tab from a control the
    // user clicked into goes on to the next one. The toolkit passes by
    // those that are no tab stops (SetTabStop).
    std::vector<INativeControl*> Order;
    for (TWinControl* Child : TabList())
        if (Child->FNative)
            Order.push_back(Child->FNative.get());
    Window->SetTabOrder(Order);
}

INativeWindow* TWinControl::NativeWindow() const
{
    return dynamic_cast<INativeWindow*>(FNative.get());
}

void TWinControl::NativeNeeded(INativePlatform& Platform)
{
    const bool Made = !FNative;
    if (Made) {
        INativeWindow* ParentWindow = Parent() ? Parent()->NativeWindow() : nullptr;
        if (Parent() && !ParentWindow)
            throw EComponentError("Control " + Name() + " has no parent window");
        FNative = CreateNative(Platform, ParentWindow);
        FPlatform = &Platform;
        InitializeNative();
    }
    for (TControl* Child : FControls)
        if (auto* Win = dynamic_cast<TWinControl*>(Child))
            Win->NativeNeeded(Platform);
    ApplyTabOrder();
    // Shown once it has all it shows (a caption, text, its children), so
    // that it is drawn once.
    if (Made)
        FNative->SetVisible(Visible());
}

void TWinControl::InitializeNative()
{
    FNative->SetFont(Font().Data());
    FNative->SetColor(Color());
    FNative->SetEnabled(Enabled());
    FNative->SetBounds(BoundsRect());
    FNative->SetAccessibleName(AccessibleName());
    // A top-level window is never a stop of the keyboard order.
    if (Parent())
        FNative->SetTabStop(FTabStop);
}

std::string TWinControl::AccessibleName() const
{
    return Caption().empty() ? Name() : Caption();
}

void TWinControl::CaptionChanged()
{
    if (FNative)
        FNative->SetAccessibleName(AccessibleName());
}

void TWinControl::SetFocus()
{
    if (FNative)
        FNative->SetFocus();
}

bool TWinControl::Focused() const
{
    return FNative && FNative->Focused();
}

void TWinControl::ScaleBy(int Multiplier, int Divisor)
{
    TControl::ScaleBy(Multiplier, Divisor);
    ScaleControls(Multiplier, Divisor);
}

void TWinControl::ScaleControls(int Multiplier, int Divisor)
{
    for (TControl* Child : FControls)
        Child->ScaleBy(Multiplier, Divisor);
}

void TWinControl::BoundsChanged()
{
    if (FNative)
        FNative->SetBounds(BoundsRect());
}

void TWinControl::FontChanged()
{
    if (FNative)
        FNative->SetFont(Font().Data());
    for (TControl* Child : FControls)
        Child->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
    if (FNative)
        FNative->SetColor(Color());
}

void TWinControl::VisibleChanged()
{
    if (FNative)
        FNative->SetVisible(Visible());
}

void TWinControl::EnabledChanged()
{
    if (FNative)
        FNative->SetEnabled(Enabled());
}

} // namespace Framework

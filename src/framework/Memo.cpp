#include "framework/Memo.h"

#include <array>
#include <utility>

#include "framework/Application.h"
#include "framework/LineBreaks.h"
#include "framework/PropertyValues.h"

namespace Framework {

template <>
struct TEnumNames<TScrollStyle> {
    static constexpr std::array<std::pair<std::string_view, TScrollStyle>, 4> Names{{
        {"ssNone", TScrollStyle::ssNone},
        {"ssHorizontal", TScrollStyle::ssHorizontal},
        {"ssVertical", TScrollStyle::ssVertical},
        {"ssBoth", TScrollStyle::ssBoth},
    }};
};

namespace {

// The application that owns Component, directly or through its owners.
TApplication* OwningApplication(const TComponent& Component)
{
    for (TComponent* Owner = Component.Owner(); Owner; Owner = Owner->Owner())
        if (auto* App = dynamic_cast<TApplication*>(Owner))
            return App;
    return nullptr;
}

} // namespace

TMemoStrings::~TMemoStrings()
{
    Forget();
}

void TMemoStrings::Forget()
{
    if (FBatch)
        FBatch->Forget(*this);
}

std::string TMemoStrings::TakeStored()
{
    std::string Text = FStored.Text();
    FStored.Clear();
    return Text;
}

void TMemoStrings::KeepNativeText()
{
    FStored.SetText(Text());
    FPending.reset();
    Forget();
}

std::string TMemoStrings::NativeText() const
{
    return WithCrLf(FMemo.NativeMemo()->Text());
}

std::string& TMemoStrings::Pending()
{
    if (!FPending) {
        FPending = NativeText();
        FPendingCount = CountLines(*FPending);
        FShown = FPending->size();
    }
    return *FPending;
}

void TMemoStrings::Replace(std::string Text)
{
    FPendingCount = CountLines(Text);
    FPending = std::move(Text);
    FShown = std::string::npos;
    Changed();
}

// Changes wait for the box while the application that owns the memo runs
// a handler; a memo that no application owns holds nothing back.
void TMemoStrings::Changed()
{
    if (!FBatch)
        if (TApplication* App = OwningApplication(FMemo))
            FBatch = &App->Updates();
    if (FBatch)
        FBatch->Defer(*this);
    else
        ApplyUpdate();
}

void TMemoStrings::ApplyUpdate()
{
    if (!FPending)
        return;
    std::string Text = std::move(*FPending);
    const std::size_t Shown = FShown;
    FPending.reset();
    INativeMemo* Native = FMemo.NativeMemo();
    if (!Native)
        return;
    if (Shown != std::string::npos)
        Native->AppendText(std::string_view(Text).substr(Shown));
    else if (Text != NativeText()) // the same text again keeps the user's caret and scroll position
        Native->SetText(Text);
}

int TMemoStrings::Count() const
{
    if (FPending)
        return FPendingCount;
    if (FMemo.NativeMemo())
        return CountLines(NativeText());
    return FStored.Count();
}

std::string TMemoStrings::Get(int Index) const
{
    if (!FMemo.NativeMemo())
        return FStored.Get(Index);
    CheckIndex(Index);
    return SplitLines(Text())[static_cast<std::size_t>(Index)];
}

void TMemoStrings::Clear()
{
    if (FMemo.NativeMemo())
        Replace({});
    else
        FStored.Clear();
}

int TMemoStrings::Add(std::string_view Line)
{
    if (!FMemo.NativeMemo())
        return FStored.Add(Line);
    const std::string Added = WithCrLf(Line);
    AppendLine(Pending(), Added);
    FPendingCount += CountLines(Added + "\r\n");
    const int Index = FPendingCount - 1;
    Changed();
    return Index;
}

std::string TMemoStrings::Text() const
{
    if (FPending)
        return *FPending;
    if (FMemo.NativeMemo())
        return NativeText();
    return FStored.Text();
}

void TMemoStrings::SetText(std::string_view Text)
{
    if (FMemo.NativeMemo())
        Replace(WithCrLf(Text));
    else
        TStrings::SetText(Text);
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds({0, 0, 185, 89});
}

const TClassInfo& TMemo::StaticClass()
{
    static const TClassInfo Info = DescribeClass<TMemo>({
        Property<TMemo, std::vector<std::string>>(
            "Lines.Strings",
            [](const TMemo& C) {
                std::vector<std::string> Lines;
                for (int I = 0; I < C.Lines().Count(); ++I)
                    Lines.push_back(C.Lines().Get(I));
                return Lines;
            },
            [](TMemo& C, std::vector<std::string> V) { C.SetLines(V); }),
        Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars),
        Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap),
        Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns),
        Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs),
    });
    return Info;
}

void TMemo::SetLines(const std::vector<std::string>& Lines)
{
    FLines.Clear();
    for (const std::string& Line : Lines)
        FLines.Add(Line);
}

INativeMemo* TMemo::NativeMemo() const
{
    return static_cast<INativeMemo*>(Native());
}

std::unique_ptr<INativeControl> TMemo::CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow)
{
    return Platform.CreateMemo(*ParentWindow, FStyle);
}

void TMemo::InitializeNative()
{
    TWinControl::InitializeNative();
    NativeMemo()->SetText(FLines.TakeStored());
}

void TMemo::DestroyingNative()
{
    FLines.KeepNativeText();
    TWinControl::DestroyingNative();
}

} // namespace Framework

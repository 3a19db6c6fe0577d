/*
 * Keeps a memo's lines in a store of their own and synchronises it with the native text box in
 * both directions. A read first reloads the store when the box's revision has moved on; a write
 * changes the store and then reaches the box at once or through the application's update batch.
 * After a successful write the box's new revision is recorded, so that the framework's own change
 * is not read back. A new box is filled from the store, and a box about to go is read into it, so
 * the lines outlive each box.
 */
#include "framework/Memo.h"

#include <array>
#include <cstdint>
#include <utility>

#include "framework/Application.h"
#include "framework/PropertyValues.h"

namespace Framework {

template <>
struct TEnumNames<TScrollStyle> {
    static constexpr TNameTable<TScrollStyle, 4> Names{{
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
    // The batch may still hold a reference to this object, which must be withdrawn before the
    // object is gone.
    Forget();
}

void TMemoStrings::Forget()
{
    if (FBatch)
        FBatch->Forget(*this);
}

const TMemoLines& TMemoStrings::Current() const
{
    if (const INativeMemo* Native = FMemo.NativeMemo()) {
        const std::uint64_t Revision = Native->TextRevision();
        // Changes still waiting for the box take precedence: loading its text now would overwrite
        // them.
        if (!FLines.Changed() && !FLines.ShownAt(Revision))
            FLines.Load(Native->Text(), Revision);
    }
    return FLines;
}

void TMemoStrings::ShowInNewBox()
{
    INativeMemo& Native = *FMemo.NativeMemo();
    Native.SetText(FLines.Text());
    FLines.Shown(Native.TextRevision());
}

void TMemoStrings::KeepNativeText()
{
    // The order matters: the last read needs the box to be there still, and leaving the batch
    // keeps a held update from being applied later for a box that has gone.
    Current();
    FLines.Unshown();
    Forget();
}

// Changes wait for the box while the application that owns the memo runs
// a handler; a memo that no application owns holds nothing back. Without
// a box there is nothing to wait for: the next box shows the lines.
void TMemoStrings::Changed()
{
    if (!FMemo.NativeMemo())
        return;
    // The owner chain is walked until an application is found; the batch is then kept for later
    // changes.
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
    INativeMemo* Native = FMemo.NativeMemo();
    if (!Native || !FLines.Changed())
        return;
    try {
        if (const auto Appended = FLines.Appended())
            Native->AppendText(*Appended);
        // The same text again keeps the user's caret and scroll position;
        // a text of another length is not the same, and is not read.
        else if (Native->TextLength() != FLines.Utf16Length() || !FLines.Holds(Native->Text()))
            Native->SetText(FLines.Text());
    } catch (...) {
        // What the box shows after a failure is its to say.
        FLines.Unknown();
        throw;
    }
    // Taken after the write, because the write itself moves the revision; an earlier number would
    // make the next read fetch the whole text again.
    FLines.Shown(Native->TextRevision());
}

int TMemoStrings::Count() const
{
    return Current().Count();
}

std::string TMemoStrings::Get(int Index) const
{
    const TMemoLines& Lines = Current();
    if (Index < 0 || Index >= Lines.Count())
        CheckIndex(Index);
    return std::string(Lines.Line(Index));
}

void TMemoStrings::Clear()
{
    // The box need not be read first, as nothing it holds survives the change.
    FLines.SetText({});
    Changed();
}

int TMemoStrings::Add(std::string_view Line)
{
    // What the user typed must be in the store before the line is added, or the line would follow
    // outdated text and the returned index would be wrong.
    Current();
    const int Index = FLines.Add(Line);
    Changed();
    return Index;
}

std::string TMemoStrings::Text() const
{
    return Current().Text();
}

void TMemoStrings::SetText(std::string_view Text)
{
    FLines.SetText(Text);
    Changed();
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds({0, 0, 185, 89});
}

const TClassInfo& TMemo::StaticClass()
{
    static constexpr TPropertyInfo Properties[] = {
        Property<TMemo, std::vector<std::string>>(
            "Lines.Strings",
            [](const TMemo& C) {
                std::vector<std::string> Lines;
                for (int I = 0; I < C.Lines().Count(); ++I)
                    Lines.push_back(C.Lines().Get(I));
                return Lines;
            },
            [](TMemo& C, std::vector<std::string> V) { C.SetLines(V); }),
        Property<&TMemo::ScrollBars, &TMemo::SetScrollBars>("ScrollBars"),
        Property<&TMemo::WordWrap, &TMemo::SetWordWrap>("WordWrap"),
        Property<&TMemo::WantReturns, &TMemo::SetWantReturns>("WantReturns"),
        Property<&TMemo::WantTabs, &TMemo::SetWantTabs>("WantTabs"),
    };
    static constexpr TClassInfo Info = DescribeClass<TMemo>(Properties);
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
    // The cast holds because CreateNative makes nothing but memo boxes; without a box the result
    // is null, which callers test for.
    return static_cast<INativeMemo*>(Native());
}

std::unique_ptr<INativeControl> TMemo::CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow)
{
    // ParentWindow must not be null, since a memo's box is made only inside a window.
    return Platform.CreateMemo(*ParentWindow, FStyle);
}

void TMemo::InitializeNative()
{
    TWinControl::InitializeNative();
    FLines.ShowInNewBox();
}

void TMemo::DestroyingNative()
{
    FLines.KeepNativeText();
    TWinControl::DestroyingNative();
}

} // namespace Framework

#include "framework/Memo.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "framework/Application.h"
#include "text/LineBreaks.h"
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

// The text this memo keeps has CR LF breaks only (WithCrLf), so a line ends
// at each LF: found with memchr, where the general rules look at every
// character.
int CountCrLfLines(std::string_view Text)
{
    const auto Breaks = static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
    return Text.empty() || Text.back() == '\n' ? Breaks : Breaks + 1;
}

std::vector<std::string> SplitCrLfLines(std::string_view Text, int Count)
{
    std::vector<std::string> Lines;
    Lines.reserve(static_cast<std::size_t>(Count));
    while (!Text.empty()) {
        const std::size_t End = Text.find('\n');
        if (End == std::string_view::npos) {
            Lines.emplace_back(Text);
            break;
        }
        Lines.emplace_back(Text.substr(0, End > 0 && Text[End - 1] == '\r' ? End - 1 : End));
        Text.remove_prefix(End + 1);
    }
    return Lines;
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

void TMemoStrings::ForgetCopies()
{
    FPendingLines.reset();
    FNativeCopy.reset();
}

std::string TMemoStrings::TakeStored()
{
    // A new box: nothing read of an earlier one holds for it.
    ForgetCopies();
    std::string Text = FStored.Text();
    FStored.Clear();
    return Text;
}

void TMemoStrings::KeepNativeText()
{
    FStored.SetText(Text());
    FPending.reset();
    ForgetCopies();
    Forget();
}

TMemoStrings::TNativeCopy& TMemoStrings::NativeCopy() const
{
    const INativeMemo& Native = *FMemo.NativeMemo();
    const std::uint64_t Revision = Native.TextRevision();
    if (!FNativeCopy || FNativeCopy->Revision != Revision) {
        FNativeCopy.reset();
        std::string Text = WithCrLf(Native.Text());
        const int Lines = CountCrLfLines(Text);
        FNativeCopy = TNativeCopy{Revision, std::move(Text), Lines, std::nullopt};
    }
    return *FNativeCopy;
}

const std::vector<std::string>& TMemoStrings::NativeLines() const
{
    TNativeCopy& Copy = NativeCopy();
    if (!Copy.Lines)
        Copy.Lines = SplitCrLfLines(Copy.Text, Copy.Count);
    return *Copy.Lines;
}

std::string& TMemoStrings::Pending()
{
    if (!FPending) {
        const TNativeCopy& Shown = NativeCopy();
        FPending = Shown.Text;
        FPendingCount = Shown.Count;
        FShown = FPending->size();
        FPendingLines.reset();
    }
    return *FPending;
}

const std::vector<std::string>& TMemoStrings::PendingLines() const
{
    if (!FPendingLines)
        FPendingLines = SplitCrLfLines(*FPending, FPendingCount);
    return *FPendingLines;
}

void TMemoStrings::Replace(std::string Text)
{
    FPendingCount = CountCrLfLines(Text);
    FPending = std::move(Text);
    FPendingLines.reset();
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
    FPendingLines.reset();
    INativeMemo* Native = FMemo.NativeMemo();
    if (!Native)
        return;
    // The same text again keeps the user's caret and scroll position.
    if (Shown == std::string::npos && Text == NativeCopy().Text)
        return;
    // What the box shows now is read afresh when asked, as the box may keep
    // the text in its own way; the old copy is of no more use.
    FNativeCopy.reset();
    if (Shown != std::string::npos)
        Native->AppendText(std::string_view(Text).substr(Shown));
    else
        Native->SetText(Text);
}

int TMemoStrings::Count() const
{
    if (FPending)
        return FPendingCount;
    if (FMemo.NativeMemo())
        return NativeCopy().Count;
    return FStored.Count();
}

std::string TMemoStrings::Get(int Index) const
{
    if (!FMemo.NativeMemo())
        return FStored.Get(Index);
    CheckIndex(Index);
    const std::vector<std::string>& Lines = FPending ? PendingLines() : NativeLines();
    return Lines[static_cast<std::size_t>(Index)];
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
    // Added may hold line breaks of its own; the last line before it stays whole.
    const std::string Ended = Added + "\r\n";
    const int NewLines = CountCrLfLines(Ended);
    FPendingCount += NewLines;
    if (FPendingLines) {
        std::vector<std::string> Split = SplitCrLfLines(Ended, NewLines);
        FPendingLines->insert(FPendingLines->end(), std::make_move_iterator(Split.begin()),
                              std::make_move_iterator(Split.end()));
    }
    const int Index = FPendingCount - 1;
    Changed();
    return Index;
}

std::string TMemoStrings::Text() const
{
    if (FPending)
        return *FPending;
    if (FMemo.NativeMemo())
        return NativeCopy().Text;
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

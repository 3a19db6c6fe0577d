/*
 * Implements a multi-line text box whose contents have two homes. Before the native box exists,
 * lines and settings are kept in the object; InitializeNative then copies the settings to the box
 * and moves the text into it. From then on TMemoStrings reads and writes the box directly, which
 * is why its list operations ask for the native box first and fall back to the stored list.
 */
#include "platform/Memo.h"

#include <array>
#include <utility>

#include "platform/PropertyValues.h"

template <>
struct TEnumNames<TScrollStyle> {
    static constexpr std::array<std::pair<std::string_view, TScrollStyle>, 4> Names{{
        {"ssNone", TScrollStyle::ssNone},
        {"ssHorizontal", TScrollStyle::ssHorizontal},
        {"ssVertical", TScrollStyle::ssVertical},
        {"ssBoth", TScrollStyle::ssBoth},
    }};
};

std::string TMemoStrings::TakeStored()
{
    // Reads the list directly, since Text() would ask the box, which exists by the time
    // InitializeNative calls this. Clearing the list leaves the text in one place.
    std::string Text = FStored.Text();
    FStored.Clear();
    return Text;
}

std::vector<std::string> TMemoStrings::Current() const
{
    return SplitLines(Text());
}

int TMemoStrings::Count() const
{
    if (INativeMemo* Native = FMemo.NativeMemo())
        return Native->LineCount();
    return FStored.Count();
}

std::string TMemoStrings::Get(int Index) const
{
    if (!FMemo.NativeMemo())
        return FStored.Get(Index);
    CheckIndex(Index);
    // The box's text is fetched and split again on each call, so nothing kept here goes stale when
    // the user types.
    return Current()[static_cast<std::size_t>(Index)];
}

void TMemoStrings::Clear()
{
    if (INativeMemo* Native = FMemo.NativeMemo())
        Native->SetText("");
    else
        FStored.Clear();
}

int TMemoStrings::Add(std::string_view Line)
{
    INativeMemo* Native = FMemo.NativeMemo();
    if (!Native)
        return FStored.Add(Line);
    Native->AppendLine(Line);
    return Count() - 1;
}

std::string TMemoStrings::Text() const
{
    if (INativeMemo* Native = FMemo.NativeMemo())
        return Native->Text();
    return FStored.Text();
}

void TMemoStrings::SetText(std::string_view Text)
{
    if (INativeMemo* Native = FMemo.NativeMemo())
        Native->SetText(Text);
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
                // Goes through Lines(), so it yields what the box holds once there is one.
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
    // The old lines go first, so an empty vector leaves the memo empty.
    FLines.Clear();
    for (const std::string& Line : Lines)
        FLines.Add(Line);
}

INativeMemo* TMemo::NativeMemo() const
{
    // The cast relies on CreateNative, which makes the native control a memo; a null Native()
    // stays null, which callers take to mean that there is no box.
    return static_cast<INativeMemo*>(Native());
}

void TMemo::SetScrollBars(TScrollStyle Value)
{
    // The value is kept even when there is no box; InitializeNative passes it on later.
    Change(FScrollBars, Value, &INativeMemo::SetScrollBars);
}

void TMemo::SetWordWrap(bool Value)
{
    Change(FWordWrap, Value, &INativeMemo::SetWordWrap);
}

void TMemo::SetWantReturns(bool Value)
{
    Change(FWantReturns, Value, &INativeMemo::SetWantReturns);
}

void TMemo::SetWantTabs(bool Value)
{
    Change(FWantTabs, Value, &INativeMemo::SetWantTabs);
}

std::unique_ptr<INativeControl> TMemo::CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow)
{
    // ParentWindow is dereferenced, so a memo cannot be created without a parent window.
    return Platform.CreateMemo(*ParentWindow);
}

void TMemo::InitializeNative()
{
    TWinControl::InitializeNative();
    INativeMemo* Native = NativeMemo();
    Native->SetScrollBars(FScrollBars);
    Native->SetWordWrap(FWordWrap);
    Native->SetWantReturns(FWantReturns);
    Native->SetWantTabs(FWantTabs);
    Native->SetText(FLines.TakeStored());
}

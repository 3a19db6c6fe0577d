#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Strings.h"
#include "framework/UpdateBatch.h"
#include "framework/WinControl.h"

namespace Framework {

class TMemo;

// The lines of a memo. Until the native box exists they are kept here; from
// then on the box holds them, so what the user types is what they read.
// While an event handler runs, its changes are kept here too and reach the
// box when it returns; reading the lines in between reads those changes.
// What is read of the box is kept, split into lines, until the box tells of
// a change, so reading every line one by one reads the box's text once.
class TMemoStrings : public TStrings, private IDeferredUpdate {
public:
    explicit TMemoStrings(TMemo& Memo) : FMemo(Memo) {}
    ~TMemoStrings() override;
    TMemoStrings(const TMemoStrings&) = delete;
    TMemoStrings& operator=(const TMemoStrings&) = delete;

    int Count() const override;
    std::string Get(int Index) const override;
    void Clear() override;
    int Add(std::string_view Line) override;
    std::string Text() const override;
    void SetText(std::string_view Text) override;

    // The text kept before the native box existed, handed over to it.
    std::string TakeStored();
    // The native box is going: its text, changes held for it included, is
    // kept here until the next one.
    void KeepNativeText();

private:
    // The box's text as last read, with CR LF breaks, and its lines once
    // asked for; good while the box's text revision stays.
    struct TNativeCopy {
        std::uint64_t Revision = 0;
        std::string Text;
        int Count = 0;
        std::optional<std::vector<std::string>> Lines;
    };

    void ApplyUpdate() override;
    // The text the box is to show, begun from what it shows now.
    std::string& Pending();
    const std::vector<std::string>& PendingLines() const;
    void Replace(std::string Text);
    void Changed();
    void Forget();
    TNativeCopy& NativeCopy() const;
    const std::vector<std::string>& NativeLines() const;
    void ForgetCopies();

    TMemo& FMemo;
    TStringList FStored;
    // Held for the box while a handler runs: the whole text, its number of
    // lines, and how much at its start the box shows already (npos when the
    // text was replaced rather than added to).
    std::optional<std::string> FPending;
    int FPendingCount = 0;
    std::size_t FShown = 0;
    // The update batch of the application that owns the memo's form, which
    // holds these changes: it outlives the memo, as its application does.
    TUpdateBatch* FBatch = nullptr;
    // Split from FPending when read, and kept up as lines are added.
    mutable std::optional<std::vector<std::string>> FPendingLines;
    mutable std::optional<TNativeCopy> FNativeCopy;
};

class TMemo : public TWinControl {
    COMPONENT_CLASS(TMemo, TWinControl)

public:
    explicit TMemo(TComponent* AOwner);

    TStrings& Lines() { return FLines; }
    const TStrings& Lines() const { return FLines; }
    void SetLines(const std::vector<std::string>& Lines);

    TScrollStyle ScrollBars() const { return FStyle.ScrollBars; }
    void SetScrollBars(TScrollStyle Value) { Change(&TMemoStyle::ScrollBars, Value); }
    bool WordWrap() const { return FStyle.WordWrap; }
    void SetWordWrap(bool Value) { Change(&TMemoStyle::WordWrap, Value); }
    bool WantReturns() const { return FStyle.WantReturns; }
    void SetWantReturns(bool Value) { Change(&TMemoStyle::WantReturns, Value); }
    bool WantTabs() const { return FStyle.WantTabs; }
    void SetWantTabs(bool Value) { Change(&TMemoStyle::WantTabs, Value); }

protected:
    friend class TMemoStrings;
    INativeMemo* NativeMemo() const;

    std::unique_ptr<INativeControl> CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow) override;
    void InitializeNative() override;
    void DestroyingNative() override;

private:
    // Keeps a setting and hands it to the native box, when there is one.
    template <class V>
    void Change(V TMemoStyle::*Field, V Value)
    {
        FStyle.*Field = Value;
        if (INativeMemo* Native = NativeMemo())
            Native->SetStyle(FStyle);
    }

    TMemoStrings FLines{*this};
    TMemoStyle FStyle;
};

} // namespace Framework

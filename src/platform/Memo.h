#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Strings.h"
#include "platform/WinControl.h"

class TMemo;

// The lines of a memo. Until the native box exists they are kept here; from
// then on the box holds them, so what the user types is what they read.
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TMemo& Memo) : FMemo(Memo) {}

    int Count() const override;
    std::string Get(int Index) const override;
    void Clear() override;
    int Add(std::string_view Line) override;
    std::string Text() const override;
    void SetText(std::string_view Text) override;

    // The lines kept before the native box existed, handed over to it.
    std::string TakeStored();

private:
    std::vector<std::string> Current() const;

    TMemo& FMemo;
    TStringList FStored;
};

class TMemo : public TWinControl {
    COMPONENT_CLASS(TMemo, TWinControl)

public:
    explicit TMemo(TComponent* AOwner);

    TStrings& Lines() { return FLines; }
    const TStrings& Lines() const { return FLines; }
    void SetLines(const std::vector<std::string>& Lines);

    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value);
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value);

protected:
    friend class TMemoStrings;
    INativeMemo* NativeMemo() const;

    std::unique_ptr<INativeControl> CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow) override;
    void InitializeNative() override;

private:
    // Keeps a setting and hands it to the native box, when there is one.
    template <class V>
    void Change(V& Field, V Value, void (INativeMemo::*Apply)(V))
    {
        Field = Value;
        if (INativeMemo* Native = NativeMemo())
            (Native->*Apply)(Value);
    }

    TMemoStrings FLines{*this};
    TScrollStyle FScrollBars = TScrollStyle::ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

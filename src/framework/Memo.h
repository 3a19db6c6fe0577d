#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SetIfChanged.h"
#include "framework/Strings.h"
#include "framework/UpdateBatch.h"
#include "framework/WinControl.h"
#include "text/MemoLines.h"

namespace Framework {

class TMemo;

// The lines of a memo (TMemoLines): the native box, once there is one,
// is a view of them, read again only when its text revision tells of a
// change. While an event handler runs, its changes wait for the box and
// reach it when it returns; reading the lines in between reads those
// changes.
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

    // A new native box shows the lines.
    void ShowInNewBox();
    // The native box is going: what it shows, and changes held for it, stay
    // the lines until the next one.
    void KeepNativeText();

private:
    void ApplyUpdate() override;
    // The lines, read from the box first when it tells of a change of its
    // own and none of theirs waits for it.
    const TMemoLines& Current() const;
    void Changed();
    void Forget();

    TMemo& FMemo;
    mutable TMemoLines FLines;
    // The update batch of the application that owns the memo's form, which
    // holds these changes: it outlives the memo, as its application does.
    TUpdateBatch* FBatch = nullptr;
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
    // Keeps a setting and hands a changed one to the native box, when there is one.
    template <class V>
    void Change(V TMemoStyle::*Field, V Value)
    {
        if (SetIfChanged(FStyle.*Field, Value))
            if (INativeMemo* Native = NativeMemo())
                Native->SetStyle(FStyle);
    }

    TMemoStrings FLines{*this};
    TMemoStyle FStyle;
};

} // namespace Framework

/*
 * Stands in for a native toolkit by writing down what it is told. Each Create method adds a
 * TControlState to Controls and hands out a control that shares it, so the framework's calls land
 * in the record and tests read it there, even after the control is gone. The other way round,
 * Click and RequestClose send events through Dispatcher, which must be set before, and Edit
 * changes a memo's record directly.
 */
#include "FakePlatform.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Strings.h"

namespace Framework {

namespace {

template <class TInterface>
class TFakeControl : public TInterface {
public:
    explicit TFakeControl(std::shared_ptr<TFakePlatform::TControlState> State) : FState(std::move(State)) {}
    ~TFakeControl() override { FState->Destroyed = true; }

    void SetBounds(const TBounds& Bounds) override
    {
        CountChange();
        FState->Bounds = Bounds;
        ++FState->SetBoundsCount;
    }
    void SetFont(const TFontData& Font) override
    {
        CountChange();
        FState->Font = Font;
    }
    void SetColor(TColor Color) override
    {
        CountChange();
        FState->Color = Color;
    }
    // Not counted as a change: setting up while hidden and showing last leaves ChangesWhileShown
    // at 0.
    void SetVisible(bool Visible) override { FState->Visible = Visible; }
    void SetEnabled(bool Enabled) override
    {
        CountChange();
        FState->Enabled = Enabled;
    }
    void SetFocus() override {}
    bool Focused() const override { return false; }
    void SetAccessibleName(std::string_view Name) override { FState->AccessibleName = Name; }
    void SetTabStop(bool TabStop) override { FState->TabStop = TabStop; }

    // A change that would draw the control again.
    void CountChange() const
    {
        if (FState->Visible)
            ++FState->ChangesWhileShown;
    }

    const std::shared_ptr<TFakePlatform::TControlState> FState;
};

class TFakeButton final : public TFakeControl<INativeButton> {
public:
    using TFakeControl::TFakeControl;
    void SetCaption(std::string_view Caption) override
    {
        CountChange();
        FState->Caption = Caption;
    }
};

class TFakeMemo final : public TFakeControl<INativeMemo> {
public:
    using TFakeControl::TFakeControl;
    std::string Text() const override
    {
        ++FState->TextReads;
        return FState->Text;
    }
    // Counted as a box counts: UTF-16 units, a lone CR or LF as two.
    std::size_t TextLength() const override
    {
        std::size_t Units = 0;
        const std::string& Text = FState->Text;
        for (std::size_t I = 0; I < Text.size(); ++I) {
            const auto Byte = static_cast<unsigned char>(Text[I]);
            if (Byte == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
            // A lead byte of F0 or above stands for a surrogate pair and gives 2, other lead bytes
            // and ASCII give 1, continuation bytes 0. "a\r\nb" gives 1 + 2 + 1 = 4, the LF being
            // skipped with its CR; a two-byte letter gives 1 + 0.
            Units += Byte == '\r' || Byte == '\n' ? 2 : Byte >= 0xF0 ? 2 : (Byte & 0xC0) != 0x80;
        }
        return Units;
    }
    void SetText(std::string_view Text) override
    {
        CountChange();
        FState->Text = Text;
        ++FState->SetTextCount;
        ++FState->TextRevision;
    }
    void AppendText(std::string_view Text) override
    {
        FState->Text += Text;
        ++FState->AppendTextCount;
        ++FState->TextRevision;
    }
    std::uint64_t TextRevision() const override { return FState->TextRevision; }
    void SetStyle(const TMemoStyle& Style) override
    {
        CountChange();
        FState->ScrollBars = Style.ScrollBars;
        FState->WordWrap = Style.WordWrap;
        FState->WantReturns = Style.WantReturns;
        FState->WantTabs = Style.WantTabs;
    }
};

class TFakeWindow final : public TFakeControl<INativeWindow> {
public:
    TFakeWindow(std::shared_ptr<TFakePlatform::TControlState> State, const TFakePlatform& Platform)
        : TFakeControl(std::move(State)), FPlatform(Platform)
    {
    }
    void SetCaption(std::string_view Caption) override { FState->Caption = Caption; }
    void SetVisible(bool Visible) override
    {
        // WindowState is what was asked for, ShownAs what the user would have seen: maximizing a
        // hidden window changes ShownAs only here, when it is shown.
        if (Visible) {
            FState->ShownAs = FState->WindowState;
            ++FState->ShowCount;
        }
        FState->Visible = Visible;
    }
    void SetWindowState(TWindowState State) override
    {
        FState->WindowState = State;
        if (FState->Visible)
            FState->ShownAs = State;
    }
    TFrameExtents LearnFrameExtents() override { return FState->Frame; }
    TFrameExtents FrameExtentsAt(int PixelsPerInch) override
    {
        return FPlatform.WindowFrameAt ? FPlatform.WindowFrameAt(PixelsPerInch) : FState->Frame;
    }
    void SetTabOrder(std::span<INativeControl* const> Order) override
    {
        FState->TabOrder.clear();
        for (INativeControl* Control : Order) {
            // Controls are recorded by position, found through the Native pointer that Made
            // stored. With a window, a button and a memo made in that order, {memo, button}
            // becomes {2, 1}; a control not found gets Controls.size().
            auto It = std::find_if(FPlatform.Controls.begin(), FPlatform.Controls.end(),
                                   [&](const auto& State) { return State->Native == Control; });
            FState->TabOrder.push_back(static_cast<int>(It - FPlatform.Controls.begin()));
        }
    }

private:
    const TFakePlatform& FPlatform;
};

template <class TInterface, class TFake>
std::unique_ptr<TInterface> Made(std::unique_ptr<TFake> Control)
{
    // Has to happen before the control is handed out, as SetTabOrder looks controls up by this
    // pointer.
    Control->FState->Native = Control.get();
    return Control;
}

} // namespace

std::shared_ptr<TFakePlatform::TControlState> TFakePlatform::Add(std::string Kind)
{
    auto State = std::make_shared<TControlState>();
    State->Kind = std::move(Kind);
    Controls.push_back(State);
    return State;
}

std::shared_ptr<TFakePlatform::TControlState> TFakePlatform::Find(const std::string& Kind, int Nth) const
{
    // Nth counts from 0 among records of one kind, in order of making, destroyed ones included.
    // The && lowers Nth only on a matching kind: after button, memo, button, Nth 1 skips the first
    // button and returns the second.
    for (const auto& State : Controls)
        if (State->Kind == Kind && Nth-- == 0)
            return State;
    throw std::logic_error("no " + Kind + " was made");
}

std::unique_ptr<INativeWindow> TFakePlatform::CreateFormWindow(TNativeWindowEvents Events)
{
    auto State = Add("window");
    State->WindowEvents = std::move(Events);
    // A copy, so changing WindowFrame later affects only windows made afterwards.
    State->Frame = WindowFrame;
    return Made<INativeWindow>(std::make_unique<TFakeWindow>(State, *this));
}

std::unique_ptr<INativeButton> TFakePlatform::CreateButton(INativeWindow& Parent, TNativeButtonEvents Events)
{
    auto State = Add("button");
    State->Parent = &Parent;
    State->OnClick = std::move(Events.OnClick);
    return Made<INativeButton>(std::make_unique<TFakeButton>(State));
}

std::unique_ptr<INativeMemo> TFakePlatform::CreateMemo(INativeWindow& Parent, const TMemoStyle& Style)
{
    auto Memo = std::make_unique<TFakeMemo>(Add("memo"));
    // The record is still hidden here, so the first style doesn't count in ChangesWhileShown.
    Memo->SetStyle(Style);
    Memo->FState->Parent = &Parent;
    return Made<INativeMemo>(std::move(Memo));
}

void TFakePlatform::Click(TControlState& Button)
{
    Dispatcher->Dispatch(Button.OnClick);
}

void TFakePlatform::Edit(TControlState& Memo, std::string Text)
{
    // Goes past SetText, so SetTextCount stays as it is and counts calls through the memo only;
    // the higher TextRevision is the sign of the edit.
    Memo.Text = std::move(Text);
    ++Memo.TextRevision;
}

bool TFakePlatform::RequestClose(TControlState& Window)
{
    TEventHub Hub;
    Hub.SetDispatcher(Dispatcher);
    // The hub is a throwaway one that asks the window's close query through the platform's
    // dispatcher. On a refusal Visible stays as it was.
    const bool Accepted = Hub.MayClose(Window.WindowEvents.OnCloseQuery);
    // As a toolkit does: the window closes when the answer is yes.
    if (Accepted)
        Window.Visible = false;
    return Accepted;
}

void TFakePlatform::RunEventLoop()
{
    ++RunCount;
    if (WhileRunning)
        WhileRunning();
}

std::string TFakePlatform::LowerCase(std::string_view Text) const
{
    std::string Lower(Text);
    // Bytes of UTF-8 letters beyond ASCII lie outside A to Z and stay as they are.
    for (char& C : Lower)
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
    return Lower;
}

} // namespace Framework

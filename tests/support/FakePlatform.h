#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/LinkedResources.h"
#include "framework/Native.h"

namespace Framework {

// A native toolkit that only records: what was made, what it was told, and
// the message boxes shown. Events are raised by the test through Click and
// RequestClose, which go through the dispatcher exactly as a toolkit's would.
class TFakePlatform : public INativePlatform {
public:
    struct TControlState {
        std::string Kind; // "window", "button", "memo"
        TBounds Bounds;
        TFontData Font;
        TColor Color{};
        bool Visible = false;
        bool Enabled = true;
        std::string Caption;
        std::string AccessibleName;
        TFrameExtents Frame; // for a window: what LearnFrameExtents reports
        std::string Text; // memo text, CR LF line breaks
        TScrollStyle ScrollBars = TScrollStyle::ssNone;
        bool WordWrap = false;
        bool WantReturns = false;
        bool WantTabs = true;
        std::vector<int> TabOrder; // indexes into Controls, for a window
        // For a window: the state it was last given, the one it was shown
        // in (or went into while shown), and how often it was asked to show.
        TWindowState WindowState = TWindowState::wsNormal;
        TWindowState ShownAs = TWindowState::wsNormal;
        int ShowCount = 0;
        // Changes that would draw the control again, made while it was
        // shown: a control is best given all it shows before that.
        int ChangesWhileShown = 0;
        int SetBoundsCount = 0;
        int SetTextCount = 0;
        int AppendTextCount = 0;
        std::uint64_t TextRevision = 0;
        int TextReads = 0; // of a memo's text by the framework
        bool TabStop = true;
        // The native window a button or memo was made in.
        const INativeWindow* Parent = nullptr;
        std::function<void()> OnClick;
        TNativeWindowEvents WindowEvents;
        bool Destroyed = false;
        const INativeControl* Native = nullptr;
    };

    struct TMessageBox {
        std::string Text;
        std::string Caption;
        TMessageIcon Icon;
    };

    // Settings a test may change before the form is created.
    int PixelsPerInch = 96;
    std::function<int(const TFontData&)> MeasureTextHeight = [](const TFontData&) { return 13; };
    std::string ExeName = "rowmirror";
    int ShowCommand = 1;
    // What each new window's LearnFrameExtents reports.
    TFrameExtents WindowFrame;
    // What FrameExtentsAt reports, when the frame grows with the resolution.
    std::function<TFrameExtents(int PixelsPerInch)> WindowFrameAt;
    // What WorkAreaAt reports for every frame; empty: nothing known.
    TBounds WorkArea;
    // Runs inside RunEventLoop, as if the user did something; the loop ends
    // when this returns, whether or not Quit was called.
    std::function<void()> WhileRunning;
    // Runs while a message box is up, as if the user looked at the window.
    std::function<void()> WhileMessageBox;

    std::vector<std::shared_ptr<TControlState>> Controls;
    std::vector<TMessageBox> MessageBoxes;
    std::string ApplicationIcon; // the icon resource's name
    int QuitCount = 0;
    int RunCount = 0;
    IEventDispatcher* Dispatcher = nullptr;

    std::shared_ptr<TControlState> Find(const std::string& Kind, int Nth = 0) const;
    void Click(TControlState& Button);
    bool RequestClose(TControlState& Window);
    // The user edits a memo's text (CR LF breaks) into Text; the box tells
    // of the change as a toolkit's would.
    static void Edit(TControlState& Memo, std::string Text);

    void SetDispatcher(IEventDispatcher* D) override { Dispatcher = D; }
    std::unique_ptr<INativeWindow> CreateFormWindow(TNativeWindowEvents Events) override;
    std::unique_ptr<INativeButton> CreateButton(INativeWindow& Parent, TNativeButtonEvents Events) override;
    std::unique_ptr<INativeMemo> CreateMemo(INativeWindow& Parent, const TMemoStyle& Style) override;
    int ScreenPixelsPerInch() const override { return PixelsPerInch; }
    TBounds WorkAreaAt(const TBounds&) const override { return WorkArea; }
    int TextHeight(const TFontData& Font) const override { return MeasureTextHeight(Font); }
    void ShowMessageBox(std::string_view Text, std::string_view Caption, TMessageIcon Icon) override
    {
        MessageBoxes.push_back({std::string(Text), std::string(Caption), Icon});
        if (WhileMessageBox)
            WhileMessageBox();
    }
    void LoadApplicationIcon(std::string_view ResourceName) override
    {
        if (FindLinkedResource("ICON", ResourceName))
            ApplicationIcon = ResourceName;
    }
    std::optional<std::span<const std::uint8_t>> ResourceData(std::string_view Type,
                                                              std::string_view Name) const override
    {
        return FindLinkedResource(Type, Name);
    }
    void RunEventLoop() override;
    void Quit() override { ++QuitCount; }
    std::string ExecutableFileName() const override { return ExeName; }
    // ASCII only: the real case mapping is the toolkit's.
    std::string LowerCase(std::string_view Text) const override;
    int StartupShowCommand() const override { return ShowCommand; }

private:
    std::shared_ptr<TControlState> Add(std::string Kind);
};

} // namespace Framework

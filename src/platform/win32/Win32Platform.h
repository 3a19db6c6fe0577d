#pragma once

#include "platform/win32/Win32Api.h"

#include <vector>

#include "framework/Native.h"
#include "framework/ShowCommands.h"
#include "platform/win32/Win32Accessibility.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"

namespace Framework {

class TWin32Window;

// The Win32 realisation of the native seam, for the executable it lives in.
// It must outlive every native control it made.
class TWin32Platform : public INativePlatform {
public:
    TWin32Platform();
    ~TWin32Platform() override;
    TWin32Platform(const TWin32Platform&) = delete;
    TWin32Platform& operator=(const TWin32Platform&) = delete;

    void SetDispatcher(IEventDispatcher* Dispatcher) override { FHub.SetDispatcher(Dispatcher); }

    std::unique_ptr<INativeWindow> CreateFormWindow(TNativeWindowEvents Events) override;
    std::unique_ptr<INativeButton> CreateButton(INativeWindow& Parent, TNativeButtonEvents Events) override;
    std::unique_ptr<INativeMemo> CreateMemo(INativeWindow& Parent, const TMemoStyle& Style) override;

    int ScreenPixelsPerInch() const override;
    int ScreenPixelsPerInchAt(const TBounds& Frame) const override;
    TBounds WorkAreaAt(const TBounds& Frame) const override;
    int TextHeight(const TFontData& Font) const override;

    void ShowMessageBox(std::string_view Text, std::string_view Caption, TMessageIcon Icon) override;
    void LoadApplicationIcon(std::string_view ResourceName) override;
    std::optional<std::span<const std::uint8_t>> ResourceData(std::string_view Type,
                                                              std::string_view Name) const override;

    void RunEventLoop() override;
    void Quit() override;

    std::string ExecutableFileName() const override;
    std::string LowerCase(std::string_view Text) const override;
    int StartupShowCommand() const override { return FStartupShowCommand; }

    TEventHub& Hub() { return FHub; }
    TWin32Accessibility& Accessibility() { return FAccessibility; }
    TWin32Fonts& Fonts() { return FFonts; }
    void WindowGone(TWin32Window& Window);

private:
    TEventHub FHub;
    TWin32Accessibility FAccessibility;
    TWin32Fonts FFonts;
    int FStartupShowCommand = ShowCommand::Normal;
    TIconHandle FBigIcon;
    TIconHandle FSmallIcon;
    // The form window class, registered with the icons above.
    bool FClassRegistered = false;
    bool FQuitRequested = false;
    // Shown or not, in the order they were made; the first shown one owns message boxes.
    std::vector<TWin32Window*> FWindows;
};

} // namespace Framework

#pragma once

#include <QApplication>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Native.h"
#include "framework/ShowCommands.h"
#include "platform/qt/QtCloseSignals.h"
#include "platform/qt/QtStartup.h"
#include "platform/qt/QtTranslations.h"

namespace Framework {

// The Qt 6 Widgets realisation of the native seam. It owns the
// QApplication, so it must outlive every native control it made.
class TQtPlatform : public INativePlatform {
public:
    // Only Argv[0] reaches Qt: the program takes no arguments, so none may
    // change how Qt runs it (-platform, -reverse, -qwindowtitle, ...). When
    // no display can be used the process ends here, with one line on stderr
    // and exit status 1.
    TQtPlatform(int& Argc, char** Argv, int StartupShowCommand = ShowCommand::Normal);
    ~TQtPlatform() override;

    void SetDispatcher(IEventDispatcher* Dispatcher) override { FHub.SetDispatcher(Dispatcher); }

    std::unique_ptr<INativeWindow> CreateFormWindow(TNativeWindowEvents Events) override;
    std::unique_ptr<INativeButton> CreateButton(INativeWindow& Parent, TNativeButtonEvents Events) override;
    std::unique_ptr<INativeMemo> CreateMemo(INativeWindow& Parent, const TMemoStyle& Style) override;

    int ScreenPixelsPerInch() const override;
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

private:
    void InstallIcon();

    TQtStartup FStartup;
    TQtCloseSignals FCloseSignals;
    int FQtArgc = 1;
    std::string FProgramName;
    char* FQtArgv[2] = {nullptr, nullptr};
    QApplication FApp;
    TQtTranslations FTranslations;
    TEventHub FHub;
    int FStartupShowCommand;
    // Making the icon's pixmaps is work that the first frame need not wait
    // for (and an icon of another kind than ours loads Qt's image plugins):
    // the icon is installed once a window has been painted, or before a
    // message box is shown, whichever comes first.
    std::vector<std::uint8_t> FPendingIcon;
    std::unique_ptr<QObject> FFirstPaintWatcher;
    bool FWindowPainted = false;
};

} // namespace Framework

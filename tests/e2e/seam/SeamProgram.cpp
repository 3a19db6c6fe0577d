// A window with one button, made straight through the native seam, that
// shows in its caption what reached it: "Seam C/R" after C clicks and R
// close requests. It refuses the first close request and accepts the next
// without closing anything itself, so a test sees from outside whether the
// backend keeps a refused window open, hides an accepted one, presses a
// held-down button once and presses it on its accelerator key ("&Press"),
// and whether a place given while maximised is where the window goes back
// to. Built for every backend, like the program.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "framework/Application.h"
#include "framework/ShowCommands.h"
#include "framework/WinMain.h"

using namespace Framework;

namespace {

struct TCounts {
    int Clicks = 0;
    int CloseRequests = 0;
    std::string Caption() const
    {
        return "Seam " + std::to_string(Clicks) + "/" + std::to_string(CloseRequests);
    }
};

int Run()
{
    INativePlatform& Platform = Application->Platform();
    TCounts Counts;
    std::unique_ptr<INativeWindow> Window;

    TNativeWindowEvents WindowEvents;
    WindowEvents.OnCloseQuery = [&] {
        ++Counts.CloseRequests;
        Window->SetCaption(Counts.Caption());
        return Counts.CloseRequests > 1;
    };
    Window = Platform.CreateFormWindow(std::move(WindowEvents));
    Window->SetBounds({120, 100, 320, 160});
    Window->SetCaption(Counts.Caption());

    TNativeButtonEvents ButtonEvents;
    ButtonEvents.OnClick = [&] {
        ++Counts.Clicks;
        Window->SetCaption(Counts.Caption());
    };
    std::unique_ptr<INativeButton> Button = Platform.CreateButton(*Window, std::move(ButtonEvents));
    Button->SetBounds({16, 16, 280, 100});
    Button->SetCaption("&Press");
    Button->SetVisible(true);

    // Started maximised, it is given its place while maximised and then
    // restored: the place must hold wherever the screen's work area begins.
    if (StartupWindowState(Platform.StartupShowCommand()) == TWindowState::wsMaximized) {
        Window->SetWindowState(TWindowState::wsMaximized);
        Window->SetVisible(true);
        Window->SetBounds({120, 100, 320, 160});
    }
    Window->SetWindowState(TWindowState::wsNormal);
    Window->SetVisible(true);
    Button->SetFocus();
    // Runs until the test ends the process.
    Platform.RunEventLoop();
    return 0;
}

} // namespace

// What the backend throws reaches the test as the program's own output,
// rather than as a bare abnormal end.
int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        return Run();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "seam program: %s\n", E.what());
    } catch (...) {
        std::fputs("seam program: an exception of unknown type\n", stderr);
    }
    return 1;
}

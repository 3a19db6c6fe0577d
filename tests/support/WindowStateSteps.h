#pragma once

#include <functional>

#include "framework/Native.h"

namespace Framework {

// How a window shows, as the seam has it: SetVisible shows and hides it, in
// the state SetWindowState gives it; a hidden window takes a new state when
// it is next shown, a shown one at once. Each backend's test runs these
// steps on a new window (the stand-in in-process, Qt offscreen, Win32 under
// Wine), so that the backends cannot drift apart. After each step Check gets
// what the window should show: whether it is visible and, where it is, in
// which state.
inline void RunWindowStateSteps(INativeWindow& Window,
                                const std::function<void(const char* What, bool Visible, TWindowState State)>& Check)
{
    using enum TWindowState;
    struct TStep {
        const char* What;
        std::function<void()> Do;
        bool Visible;
        TWindowState State;
    };
    const TStep Steps[] = {
        {"maximised while hidden", [&] { Window.SetWindowState(wsMaximized); }, false, wsMaximized},
        {"shown", [&] { Window.SetVisible(true); }, true, wsMaximized},
        {"restored while shown", [&] { Window.SetWindowState(wsNormal); }, true, wsNormal},
        {"maximised while shown", [&] { Window.SetWindowState(wsMaximized); }, true, wsMaximized},
        {"hidden", [&] { Window.SetVisible(false); }, false, wsMaximized},
        {"normal while hidden", [&] { Window.SetWindowState(wsNormal); }, false, wsNormal},
        {"shown normal", [&] { Window.SetVisible(true); }, true, wsNormal},
        {"shown once more", [&] { Window.SetVisible(true); }, true, wsNormal},
        {"minimised while shown", [&] { Window.SetWindowState(wsMinimized); }, true, wsMinimized},
        {"restored from minimised", [&] { Window.SetWindowState(wsNormal); }, true, wsNormal},
        {"hidden again", [&] { Window.SetVisible(false); }, false, wsNormal},
    };
    for (const TStep& Step : Steps) {
        Step.Do();
        Check(Step.What, Step.Visible, Step.State);
    }
}

} // namespace Framework

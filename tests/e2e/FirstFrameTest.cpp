// Under a window manager the form's frame has the form's size from the
// moment it is first mapped: the program asks for the frame's extents before
// showing the window, instead of correcting its size once it sees the frame.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Session.h"

// After the harness: Xlib defines None as a macro.
#include <X11/Xlib.h>

namespace {

using TSize = std::pair<int, int>;

std::string Describe(const std::vector<TSize>& Sizes)
{
    std::ostringstream Text;
    for (auto [Width, Height] : Sizes)
        Text << Width << "x" << Height << " ";
    return Text.str();
}

// Every size each top-level window (a window manager's frame) has had,
// from its creation on, and where in that list it was first mapped.
class TFrameSizes {
public:
    explicit TFrameSizes(const std::string& DisplayName) : FX(DisplayName)
    {
        XSelectInput(FX.Get(), FX.Root(), SubstructureNotifyMask);
        XSync(FX.Get(), False);
    }

    struct THistory {
        std::vector<TSize> Sizes;
        std::optional<std::size_t> MappedAt;
    };

    const THistory& Of(TWindowId W)
    {
        Poll();
        return FHistory[W];
    }

private:
    void Poll()
    {
        while (XPending(FX.Get()) > 0) {
            XEvent Event;
            XNextEvent(FX.Get(), &Event);
            if (Event.type == CreateNotify) {
                const XCreateWindowEvent& Created = Event.xcreatewindow;
                Add(Created.window, Created.width + 2 * Created.border_width,
                    Created.height + 2 * Created.border_width);
            } else if (Event.type == ConfigureNotify && Event.xconfigure.event == FX.Root()) {
                const XConfigureEvent& Configured = Event.xconfigure;
                Add(Configured.window, Configured.width + 2 * Configured.border_width,
                    Configured.height + 2 * Configured.border_width);
            } else if (Event.type == MapNotify && Event.xmap.event == FX.Root()) {
                THistory& History = FHistory[Event.xmap.window];
                if (!History.MappedAt && !History.Sizes.empty())
                    History.MappedAt = History.Sizes.size() - 1;
            }
        }
    }
    void Add(TWindowId W, int Width, int Height)
    {
        auto& Sizes = FHistory[W].Sizes;
        if (Sizes.empty() || Sizes.back() != TSize{Width, Height})
            Sizes.emplace_back(Width, Height);
    }

    TXConnection FX;
    std::map<TWindowId, THistory> FHistory;
};

// The child of the root that holds W: the frame, under a window manager.
TWindowId TopLevelOf(const TXConnection& X, TWindowId W)
{
    for (;;) {
        Window Root = 0;
        Window Parent = 0;
        Window* Children = nullptr;
        unsigned Count = 0;
        if (!XQueryTree(X.Get(), W, &Root, &Parent, &Children, &Count))
            return W;
        if (Children)
            XFree(Children);
        if (Parent == Root)
            return W;
        W = Parent;
    }
}

enum class TManager { Jwm, Openbox };

void PrintTo(TManager Manager, std::ostream* Out)
{
    *Out << (Manager == TManager::Jwm ? "jwm" : "openbox");
}

class TFirstFrameTest : public testing::TestWithParam<TManager> {
protected:
    void StartWindowManager()
    {
        TEnvironment Environment;
        Environment.Set("DISPLAY", Session.Server.Display());
        Environment.Set("HOME", Home.Path().string());
        Environment.Set("XDG_CONFIG_HOME", (Home.Path() / "config").string());
        Environment.Set("XDG_CACHE_HOME", (Home.Path() / "cache").string());
        std::vector<std::string> Command{"openbox", "--sm-disable"};
        if (GetParam() == TManager::Jwm) {
            auto Config = Home.Path() / "jwmrc";
            std::ofstream(Config) << "<?xml version=\"1.0\"?>\n<JWM></JWM>\n";
            Command = {"jwm", "-f", Config.string()};
        }
        Manager = std::make_unique<TChildProcess>(Command, Environment);
        ASSERT_TRUE(PollUntil([&] { return Session.X.WindowManagerRunning() || !Manager->Running(); }) &&
                    Manager->Running())
            << "the window manager did not start: " << Manager->Describe();
    }

    TSession Session;
    TTempDir Home;
    std::unique_ptr<TChildProcess> Manager;
};

TEST_P(TFirstFrameTest, FrameIsTheFormsSizeFromItsFirstMap)
{
    StartWindowManager();
    TFrameSizes Frames(Session.Server.Display());
    Session.Start(LinuxProgram());
    TWindowId Form1 = Session.WaitForWindow("Form1");
    TWindowId Frame = TopLevelOf(Session.X, Form1);
    ASSERT_NE(Frame, Form1) << "the window manager did not frame the window";

    const TSize Wanted{Form1Layout::Outer.Width, Form1Layout::Outer.Height};
    // Give a late correction the time to show up, if there is one to come.
    PollUntil([&] { return Frames.Of(Frame).Sizes.back() == Wanted; });
    const auto& History = Frames.Of(Frame);
    ASSERT_TRUE(History.MappedAt) << "the frame was never seen mapped";
    std::vector<TSize> FromMap(History.Sizes.begin() + static_cast<std::ptrdiff_t>(*History.MappedAt),
                               History.Sizes.end());
    EXPECT_EQ(FromMap, std::vector<TSize>{Wanted}) << "sizes from the first map on: " << Describe(FromMap);
}

INSTANTIATE_TEST_SUITE_P(, TFirstFrameTest, testing::Values(TManager::Jwm, TManager::Openbox),
                         [](const auto& Info) { return Info.param == TManager::Jwm ? "Jwm" : "Openbox"; });

} // namespace

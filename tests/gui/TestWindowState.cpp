// A window of the Qt backend shows and hides in the state it was given, by
// the steps every backend runs (WindowStateSteps.h).

#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "GuiSession.h"
#include "WindowStateSteps.h"
#include "platform/qt/QtControl.h"

using namespace Framework;

// Runs the shared window-state steps against a real form window and, whenever they call back,
// compares the QWidget behind it with the visibility and state they expect. FPlatform is only
// referenced and must outlive the test object.
class TestWindowState : public QObject {
    Q_OBJECT

public:
    explicit TestWindowState(TCapturingPlatform& Platform) : FPlatform(Platform) {}

private slots:
    void ShowsInTheStateGiven();

private:
    TCapturingPlatform& FPlatform;
};

namespace {

Qt::WindowStates QtState(TWindowState State)
{
    switch (State) {
    case TWindowState::wsMaximized:
        return Qt::WindowMaximized;
    case TWindowState::wsMinimized:
        return Qt::WindowMinimized;
    case TWindowState::wsNormal:
        break;
    }
    return Qt::WindowNoState;
}

} // namespace

void TestWindowState::ShowsInTheStateGiven()
{
    TApplicationScope Scope(FPlatform);
    std::unique_ptr<INativeWindow> Window = FPlatform.CreateFormWindow({});
    Window->SetBounds({40, 40, 300, 200});
    QWidget* Widget = WidgetOf(*Window);
    QVERIFY(Widget);
    RunWindowStateSteps(*Window, [&](const char* What, bool Visible, TWindowState State) {
        const Qt::WindowStates Wanted = QtState(State);
        // Qt keeps window state as a set of flags, with WindowActive and WindowFullScreen among
        // them; only these two bits count here, so wsNormal means both are clear.
        const Qt::WindowStates Mask = Qt::WindowMinimized | Qt::WindowMaximized;
        // Polls while events run, since a window system may apply the change later; a hidden
        // window is judged by visibility alone.
        const bool Reached = QTest::qWaitFor([&] {
            return Widget->isVisible() == Visible && (!Visible || (Widget->windowState() & Mask) == Wanted);
        });
        // Read after the wait, to report the final state.
        const std::string Said = std::string(What) + ": visible " + (Widget->isVisible() ? "yes" : "no")
                                 + ", state " + std::to_string(Widget->windowState().toInt());
        QVERIFY2(Reached, Said.c_str());
    });
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestWindowState>(Argc, Argv);
}

#include "TestWindowState.moc"

// The Qt backend's work areas on two screens side by side (TwoScreens.json):
// a frame's is the one of the screen that holds most of it, or of the
// nearest screen when it lies on none, as on Windows; and a form moved by
// code past every screen opens on the nearest one, wholly.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <climits>
#include <memory>

#include "GuiSession.h"
#include "framework/ApplicationScope.h"
#include "framework/Form.h"

using namespace Framework;

Q_DECLARE_METATYPE(Framework::TBounds)

namespace {

const TBounds Left{0, 0, 1280, 1024};
const TBounds Right{1280, 0, 1920, 1080};

QRect ToQRect(const TBounds& B)
{
    return {B.Left, B.Top, B.Width, B.Height};
}

} // namespace

class TestWorkArea : public QObject {
    Q_OBJECT

public:
    explicit TestWorkArea(TCapturingPlatform& Platform) : FPlatform(Platform) {}

private slots:
    void IsTheScreensThatHoldsMostOfTheFrame_data();
    void IsTheScreensThatHoldsMostOfTheFrame();
    void AFormMovedByCodeOpensWhollyOnTheNearestScreen();

private:
    TCapturingPlatform& FPlatform;
};

void TestWorkArea::IsTheScreensThatHoldsMostOfTheFrame_data()
{
    QTest::addColumn<TBounds>("Frame");
    QTest::addColumn<TBounds>("Expected");
    QTest::newRow("on the left screen") << TBounds{100, 100, 696, 480} << Left;
    QTest::newRow("across both, more on the right") << TBounds{1000, 100, 696, 480} << Right;
    QTest::newRow("across both, more on the left") << TBounds{800, 100, 696, 480} << Left;
    QTest::newRow("past the right screen") << TBounds{6000, 100, 696, 480} << Right;
    QTest::newRow("above and left of both") << TBounds{-3000, -3000, 696, 480} << Left;
    QTest::newRow("below the right screen only") << TBounds{2000, 1050, 696, 480} << Right;
    QTest::newRow("at the ends of int") << TBounds{INT_MAX - 10, INT_MIN, 100, 100} << Right;
    QTest::newRow("no size") << TBounds{300, 300, 0, 0} << Left;
}

void TestWorkArea::IsTheScreensThatHoldsMostOfTheFrame()
{
    QFETCH(TBounds, Frame);
    QFETCH(TBounds, Expected);
    QCOMPARE(ToQRect(FPlatform.WorkAreaAt(Frame)), ToQRect(Expected));
}

void TestWorkArea::AFormMovedByCodeOpensWhollyOnTheNearestScreen()
{
    TApplicationScope Scope(FPlatform);
    TForm& Form = Scope.App().InsertComponent(std::make_unique<TForm>(&Scope.App()));
    Form.SetCaption("Placed");
    Form.SetBounds({100, 100, 400, 300});
    Form.Show();
    Form.SetBounds({5000, 1000, 400, 300});
    QCOMPARE(ToQRect(Form.BoundsRect()), QRect(2800, 780, 400, 300));
    QWidget* Window = nullptr;
    for (QWidget* Widget : QApplication::topLevelWidgets())
        if (Widget->windowTitle() == QStringLiteral("Placed"))
            Window = Widget;
    QVERIFY(Window);
    QTRY_COMPARE(Window->frameGeometry(), QRect(2800, 780, 400, 300));
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestWorkArea>(Argc, Argv);
}

#include "TestWorkArea.moc"

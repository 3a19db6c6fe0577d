// System colours drawn in the theme's role for each kind of control, on the
// real Qt backend: a palette with a colour of its own in every role and
// group shows which role each part of each control took, at start and after
// the application's palette changes while the form is up.

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>

#include "GuiSession.h"
#include "framework/Form.h"
#include "framework/Memo.h"

using namespace Framework;

namespace {

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Every role of every group a different colour; Shift gives a second such
// palette that differs from the first everywhere.
QPalette DistinctPalette(int Shift)
{
    QPalette Palette;
    int Hue = Shift;
    for (QPalette::ColorGroup Group : Groups)
        for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
            Palette.setColor(Group, static_cast<QPalette::ColorRole>(Role),
                             QColor::fromHsv(Hue % 360, 200, 40 + Role * 9));
            Hue += 7;
        }
    return Palette;
}

// Qt tells top-level windows of the change through the event queue.
void ChangeApplicationPalette(const QPalette& Palette)
{
    QApplication::setPalette(Palette);
    QCoreApplication::processEvents();
}

struct TExpected {
    const char* What;
    QWidget* Widget;
    QPalette::ColorRole Drawn;
    // The theme's role it shows; nothing for an exact colour.
    std::optional<QPalette::ColorRole> Theme;
    QColor Exact;
};

void Check(std::initializer_list<TExpected> Cases)
{
    const QPalette Theme = QApplication::palette();
    for (const TExpected& Case : Cases)
        for (QPalette::ColorGroup Group : Groups) {
            const QColor Shown = Case.Widget->palette().color(Group, Case.Drawn);
            const QColor Wanted = Case.Theme ? Theme.color(Group, *Case.Theme) : Case.Exact;
            QVERIFY2(Shown == Wanted, qPrintable(QStringLiteral("%1, group %2: %3, wanted %4")
                                                     .arg(QLatin1String(Case.What))
                                                     .arg(Group)
                                                     .arg(Shown.name(), Wanted.name())));
        }
}

} // namespace

class TestThemeColors : public QObject {
    Q_OBJECT

public:
    explicit TestThemeColors(TCapturingPlatform& Platform) : FPlatform(Platform) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void MainFormTakesEachControlsOwnRoles();
    void OtherSystemColoursPairAndFollowTheTheme();

private:
    TCapturingPlatform& FPlatform;
    QPalette FOriginal;
};

void TestThemeColors::initTestCase()
{
    FOriginal = QApplication::palette();
}

void TestThemeColors::init()
{
    ChangeApplicationPalette(DistinctPalette(0));
}

void TestThemeColors::cleanup()
{
    ChangeApplicationPalette(FOriginal);
    QCOMPARE(FPlatform.TakeMessages().size(), 0u);
}

// The form's background and text are the window's colours, the button's
// its own, the boxes' those of an editable box; the text the form names
// clWindowText is each control's own text role.
void TestThemeColors::MainFormTakesEachControlsOwnRoles()
{
    TGuiSession Session(FPlatform);
    QVERIFY(Session.Complete());
    auto CheckAll = [&] {
        Check({
            {"form background", Session.Window(), QPalette::Window, QPalette::Window, {}},
            {"form text", Session.Window(), QPalette::WindowText, QPalette::WindowText, {}},
            {"button face", Session.Button(), QPalette::Button, QPalette::Button, {}},
            {"button caption", Session.Button(), QPalette::ButtonText, QPalette::ButtonText, {}},
            {"Memo1 background", Session.LeftMemo(), QPalette::Base, QPalette::Base, {}},
            {"Memo1 text", Session.LeftMemo(), QPalette::Text, QPalette::Text, {}},
            {"Memo2 background", Session.RightMemo(), QPalette::Base, QPalette::Base, {}},
            {"Memo2 text", Session.RightMemo(), QPalette::Text, QPalette::Text, {}},
        });
    };
    CheckAll();
    if (QTest::currentTestFailed())
        return;
    ChangeApplicationPalette(DistinctPalette(100));
    CheckAll();
}

// A system colour on a control of another kind stands for the same thing
// (the button face on a box is the window's background) with the text
// that pairs with it; exact colours stay exact.
void TestThemeColors::OtherSystemColoursPairAndFollowTheTheme()
{
    TApplication App(FPlatform);
    TForm Form(&App);
    Form.SetCaption("Colours");
    Form.SetBounds({10, 10, 400, 300});
    Form.SetColor(TColor::clWindow);
    auto FaceBox = std::make_unique<TMemo>(&Form);
    FaceBox->SetParent(&Form);
    FaceBox->SetParentFont(false);
    FaceBox->SetBounds({8, 8, 150, 100});
    FaceBox->SetColor(TColor::clBtnFace);
    auto RedBox = std::make_unique<TMemo>(&Form);
    RedBox->SetParent(&Form);
    RedBox->SetParentFont(false);
    RedBox->SetBounds({8, 120, 150, 100});
    RedBox->SetColor(TColor::clYellow);
    RedBox->Font().SetColor(TColor::clRed);
    Form.Show();

    QWidget* Window = nullptr;
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->windowTitle() == QLatin1String("Colours"))
            Window = Top;
    QVERIFY(Window);
    const auto Boxes = Window->findChildren<QPlainTextEdit*>();
    QCOMPARE(Boxes.size(), 2);
    auto CheckAll = [&] {
        Check({
            {"form on clWindow", Window, QPalette::Window, QPalette::Base, {}},
            {"its clWindowText", Window, QPalette::WindowText, QPalette::Text, {}},
            {"box on clBtnFace", Boxes[0], QPalette::Base, QPalette::Window, {}},
            {"its clWindowText", Boxes[0], QPalette::Text, QPalette::WindowText, {}},
            {"box on clYellow", Boxes[1], QPalette::Base, std::nullopt, QColor(255, 255, 0)},
            {"its clRed", Boxes[1], QPalette::Text, std::nullopt, QColor(255, 0, 0)},
        });
    };
    CheckAll();
    if (QTest::currentTestFailed())
        return;
    ChangeApplicationPalette(DistinctPalette(200));
    CheckAll();
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestThemeColors>(Argc, Argv);
}

#include "TestThemeColors.moc"

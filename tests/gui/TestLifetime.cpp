// Native controls live as long as their components, on the real Qt backend:
// a button and a memo moved from one form to another keep working after the
// first form is gone, and a widget that Qt deleted with its window leaves
// every call on its control a harmless no-op. Run under the sanitizers, a
// dangling widget or control shows up here as a use after free.

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

#include "GuiSession.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Memo.h"
#include "platform/qt/QtControl.h"

using namespace Framework;

class TestLifetime : public QObject {
    Q_OBJECT

public:
    explicit TestLifetime(TCapturingPlatform& Platform) : FPlatform(Platform) {}

private slots:
    void init();
    void cleanup();

    void ControlsMovedToAnotherFormOutliveTheFirst();
    void ControlsOfADestroyedFormKeepTheirState();
    void WidgetsGoneWithTheirWindowLeaveNoOps();

private:
    QWidget* WindowTitled(const QString& Title) const;

    TCapturingPlatform& FPlatform;
    std::unique_ptr<TApplication> FApp;
    std::unique_ptr<TForm> FSecond;
    std::unique_ptr<TForm> FFirst;
    // Owned by neither form, so that they can outlive the first.
    std::unique_ptr<TButton> FButton;
    std::unique_ptr<TMemo> FMemo;
    int FClicks = 0;
};

void TestLifetime::init()
{
    FApp = std::make_unique<TApplication>(FPlatform);
    FSecond = std::make_unique<TForm>(FApp.get());
    FFirst = std::make_unique<TForm>(FApp.get());
    FFirst->SetCaption("First");
    FFirst->SetBounds({10, 10, 300, 200});
    FSecond->SetCaption("Second");
    FSecond->SetBounds({350, 10, 300, 200});
    FButton = std::make_unique<TButton>(nullptr);
    FButton->SetCaption("Press");
    FButton->SetBounds({8, 8, 75, 25});
    FClicks = 0;
    FButton->OnClick = [this](TObject*) { ++FClicks; };
    FMemo = std::make_unique<TMemo>(nullptr);
    FMemo->SetBounds({8, 40, 200, 100});
    FButton->SetParent(FFirst.get());
    FMemo->SetParent(FFirst.get());
    FFirst->Show();
    FSecond->Show();
    QVERIFY(QTest::qWaitForWindowExposed(WindowTitled("First")));
    QVERIFY(QTest::qWaitForWindowExposed(WindowTitled("Second")));
}

void TestLifetime::cleanup()
{
    FMemo.reset();
    FButton.reset();
    FFirst.reset();
    FSecond.reset();
    FApp.reset();
    QCOMPARE(FPlatform.TakeMessages().size(), 0u);
    // Nothing the tests made is left on the screen.
    for (QWidget* Top : QApplication::topLevelWidgets())
        QVERIFY2(!Top->isVisible(), qPrintable(Top->windowTitle()));
}

QWidget* TestLifetime::WindowTitled(const QString& Title) const
{
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->isVisible() && Top->windowTitle() == Title)
            return Top;
    return nullptr;
}

void TestLifetime::ControlsMovedToAnotherFormOutliveTheFirst()
{
    QWidget* First = WindowTitled("First");
    QWidget* Second = WindowTitled("Second");
    QPointer<QPlainTextEdit> OldMemo = First->findChild<QPlainTextEdit*>();
    QVERIFY(OldMemo);
    // Typed by the user: only the widget holds it until it goes.
    QTest::keyClicks(OldMemo, "typed");

    FButton->SetParent(FSecond.get());
    FMemo->SetParent(FSecond.get());

    QVERIFY(OldMemo.isNull());
    QVERIFY(First->findChildren<QPushButton*>().isEmpty());
    QVERIFY(First->findChildren<QPlainTextEdit*>().isEmpty());
    auto Buttons = Second->findChildren<QPushButton*>();
    auto Memos = Second->findChildren<QPlainTextEdit*>();
    QCOMPARE(Buttons.size(), 1);
    QCOMPARE(Memos.size(), 1);
    QPointer<QPushButton> Button = Buttons.front();
    QPointer<QPlainTextEdit> Memo = Memos.front();
    QCOMPARE(Button->text(), QStringLiteral("Press"));
    QCOMPARE(Button->geometry(), QRect(8, 8, 75, 25));
    QVERIFY(Button->isVisible());
    // Kept as the memo's lines, each of which ends with a line break.
    QCOMPARE(Memo->toPlainText(), QStringLiteral("typed\n"));
    QCOMPARE(Button->nextInFocusChain(), Memo.data());

    FFirst.reset();
    QCoreApplication::processEvents();
    QVERIFY(!WindowTitled("First"));

    QTest::mouseClick(Button, Qt::LeftButton);
    QCOMPARE(FClicks, 1);
    FMemo->Lines().Add("more");
    QCOMPARE(Memo->toPlainText(), QStringLiteral("typed\nmore\n"));
    FButton->SetCaption("Again");
    QCOMPARE(Button->text(), QStringLiteral("Again"));

    // The controls go before the form they are in: their widgets go with them.
    FButton.reset();
    FMemo.reset();
    QVERIFY(Button.isNull());
    QVERIFY(Memo.isNull());
    QVERIFY(Second->findChildren<QWidget*>().isEmpty());
}

void TestLifetime::ControlsOfADestroyedFormKeepTheirState()
{
    FMemo->Lines().SetText("kept");
    FFirst.reset();
    QCoreApplication::processEvents();

    QVERIFY(!FButton->HandleAllocated());
    QVERIFY(!FMemo->HandleAllocated());
    QCOMPARE(FMemo->Parent(), nullptr);
    // Nothing to show the changes in: they wait in the component.
    FMemo->Lines().Add("offline");
    FButton->SetCaption("Later");
    FButton->SetTabStop(false);
    FMemo->SetFocus();
    QVERIFY(!FMemo->Focused());

    FMemo->SetParent(FSecond.get());
    FButton->SetParent(FSecond.get());
    QWidget* Second = WindowTitled("Second");
    auto* Memo = Second->findChild<QPlainTextEdit*>();
    auto* Button = Second->findChild<QPushButton*>();
    QVERIFY(Memo && Button);
    QCOMPARE(Memo->toPlainText(), QStringLiteral("kept\noffline\n"));
    QCOMPARE(Button->text(), QStringLiteral("Later"));
    QCOMPARE(Button->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(Memo->focusPolicy(), Qt::StrongFocus);
}

// Below the framework, which never lets it happen: Qt deletes a window's
// widgets with it, and the controls that owned them must notice.
void TestLifetime::WidgetsGoneWithTheirWindowLeaveNoOps()
{
    std::unique_ptr<INativeWindow> Window = FPlatform.CreateFormWindow({});
    std::unique_ptr<INativeWindow> Other = FPlatform.CreateFormWindow({});
    int Clicks = 0;
    std::unique_ptr<INativeButton> Button = FPlatform.CreateButton(*Window, {[&] { ++Clicks; }});
    std::unique_ptr<INativeMemo> Memo = FPlatform.CreateMemo(*Window, TMemoStyle{});
    Memo->SetText("gone soon");
    QPointer<QWidget> ButtonWidget = WidgetOf(*Button);
    QPointer<QWidget> MemoWidget = WidgetOf(*Memo);
    QVERIFY(ButtonWidget && MemoWidget);

    Window.reset();
    QVERIFY(ButtonWidget.isNull());
    QVERIFY(MemoWidget.isNull());
    QCOMPARE(WidgetOf(*Button), nullptr);

    const std::vector<INativeControl*> Controls{Button.get(), Memo.get()};
    for (INativeControl* Control : Controls) {
        Control->SetBounds({1, 2, 3, 4});
        Control->SetFont(TFontData{});
        Control->SetColor(TColor::clWindow);
        Control->SetVisible(true);
        Control->SetEnabled(false);
        Control->SetFocus();
        QVERIFY(!Control->Focused());
        Control->SetAccessibleName("orphan");
        Control->SetTabStop(false);
    }
    Button->SetCaption("orphan");
    Memo->SetText("lost");
    Memo->AppendText("lost too\r\n");
    Memo->SetStyle(TMemoStyle{TScrollStyle::ssBoth, false, false, true});
    QCOMPARE(Memo->Text(), std::string());
    // Another window is handed them in its tab order: there is nothing to order.
    Other->SetTabOrder(Controls);
    QCOMPARE(Clicks, 0);

    Button.reset();
    Memo.reset();
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestLifetime>(Argc, Argv);
}

#include "TestLifetime.moc"

// Native controls live as long as their components, on the real Qt backend:
// a button and a memo moved from one form to another keep working after the
// first form is gone, a button's click may take the button or its form away
// whichever way it was pressed, and a widget that Qt deleted with its window
// leaves every call on its control a harmless no-op. Run under the
// sanitizers, a dangling widget or control shows up here as a use after free.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "GuiSession.h"
#include "OrphanSeamCalls.h"
#include "framework/ApplicationScope.h"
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
    void ButtonGoesAwayInItsOwnClick_data();
    void ButtonGoesAwayInItsOwnClick();
    void WidgetsGoneWithTheirWindowLeaveNoOps();

private:
    QWidget* WindowTitled(const QString& Title) const;

    TCapturingPlatform& FPlatform;
    std::optional<TApplicationScope> FScope;
    std::unique_ptr<TForm> FSecond;
    std::unique_ptr<TForm> FFirst;
    // Owned by neither form, so that they can outlive the first.
    std::unique_ptr<TButton> FButton;
    std::unique_ptr<TMemo> FMemo;
    int FClicks = 0;
    // The widget a click is sent to, and whether it was still there when the handler ended.
    QPointer<QPushButton> FClickedWidget;
    bool FWidgetLasted = false;
};

void TestLifetime::init()
{
    FScope.emplace(FPlatform);
    FSecond = std::make_unique<TForm>(&FScope->App());
    FFirst = std::make_unique<TForm>(&FScope->App());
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
    FScope.reset();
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

    QVERIFY(!FButton->HasNative());
    QVERIFY(!FMemo->HasNative());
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

namespace {

// What a click handler does to its own button.
enum class TGoing { FreeButton, MoveButton, HideButton, FreeForm };

// How the button is pressed. Space is let go of a moment after its key
// comes up (a held key's repeats look the same), so the click may come
// from whatever happens next: another key, a mouse press, the focus moving on.
enum class TPress { Mouse, Enter, Space, SpaceThenEnter, SpaceThenMouse, SpaceThenFocusOut };

// The widget may go with any of these events: each is sent only while it is there.
void Press(const QPointer<QPushButton>& Button, QWidget* Elsewhere, TPress How)
{
    auto KeyDown = [&](Qt::Key Key) {
        if (Button)
            QTest::keyPress(Button, Key);
    };
    auto KeyUp = [&](Qt::Key Key) {
        if (Button)
            QTest::keyRelease(Button, Key);
    };
    auto SpaceLetGoLater = [&] {
        KeyDown(Qt::Key_Space);
        // As the window system sends it: with a time stamp.
        QKeyEvent Release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        Release.setTimestamp(1);
        QApplication::sendEvent(Button, &Release);
    };
    switch (How) {
    case TPress::Mouse:
        if (Button)
            QTest::mousePress(Button, Qt::LeftButton);
        if (Button)
            QTest::mouseRelease(Button, Qt::LeftButton);
        break;
    case TPress::Enter:
        KeyDown(Qt::Key_Return);
        KeyUp(Qt::Key_Return);
        break;
    case TPress::Space:
        KeyDown(Qt::Key_Space);
        KeyUp(Qt::Key_Space);
        break;
    case TPress::SpaceThenEnter:
        SpaceLetGoLater();
        KeyDown(Qt::Key_Return);
        KeyUp(Qt::Key_Return);
        break;
    case TPress::SpaceThenMouse:
        SpaceLetGoLater();
        if (Button)
            QTest::mousePress(Button, Qt::LeftButton);
        if (Button)
            QTest::mouseRelease(Button, Qt::LeftButton);
        break;
    case TPress::SpaceThenFocusOut:
        SpaceLetGoLater();
        Elsewhere->setFocus(Qt::TabFocusReason);
        break;
    }
}

} // namespace

void TestLifetime::ButtonGoesAwayInItsOwnClick_data()
{
    QTest::addColumn<int>("Going");
    QTest::addColumn<int>("How");
    const std::pair<const char*, TGoing> Goings[] = {{"free button", TGoing::FreeButton},
                                                     {"move button", TGoing::MoveButton},
                                                     {"hide button", TGoing::HideButton},
                                                     {"free form", TGoing::FreeForm}};
    const std::pair<const char*, TPress> Presses[] = {
        {"mouse", TPress::Mouse},
        {"Enter", TPress::Enter},
        {"Space", TPress::Space},
        {"Space, then Enter", TPress::SpaceThenEnter},
        {"Space, then mouse", TPress::SpaceThenMouse},
        {"Space, then focus elsewhere", TPress::SpaceThenFocusOut}};
    for (auto [GoingName, Going] : Goings)
        for (auto [PressName, How] : Presses)
            QTest::addRow("%s by %s", GoingName, PressName) << static_cast<int>(Going) << static_cast<int>(How);
}

void TestLifetime::ButtonGoesAwayInItsOwnClick()
{
    QFETCH(int, Going);
    QFETCH(int, How);
    const auto Kind = static_cast<TGoing>(Going);

    // Freeing the form takes its own button, handler and all, with it.
    TButton* Clicked = FButton.get();
    if (Kind == TGoing::FreeForm) {
        Clicked = &FFirst->InsertComponent(std::make_unique<TButton>(FFirst.get()));
        Clicked->SetCaption("Close");
        Clicked->SetBounds({100, 8, 75, 25});
        Clicked->SetParent(FFirst.get());
        FButton->SetVisible(false);
    }
    // What the handler uses after the deed is on its own stack: the
    // handler may be gone with the button.
    Clicked->OnClick = [this, Kind](TObject*) {
        ++FClicks;
        const QPointer<QPushButton> Widget = FClickedWidget;
        bool& Lasted = FWidgetLasted;
        switch (Kind) {
        case TGoing::FreeButton:
            FButton.reset();
            break;
        case TGoing::MoveButton:
            FButton->SetParent(FSecond.get());
            break;
        case TGoing::HideButton:
            FButton->SetVisible(false);
            break;
        case TGoing::FreeForm:
            FFirst.reset();
            break;
        }
        // The widget is still to return from its click.
        Lasted = !Widget.isNull();
    };

    QWidget* First = WindowTitled("First");
    QPointer<QPushButton> Button;
    for (QPushButton* Candidate : First->findChildren<QPushButton*>())
        if (Candidate->isVisible())
            Button = Candidate;
    QVERIFY(Button);
    FClickedWidget = Button;
    FWidgetLasted = false;
    QWidget* Elsewhere = First->findChild<QPlainTextEdit*>();
    First->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(First));
    Button->setFocus(Qt::OtherFocusReason);
    QVERIFY(Button->hasFocus());

    Press(Button, Elsewhere, static_cast<TPress>(How));
    QCoreApplication::processEvents();

    QCOMPARE(FClicks, 1);
    QVERIFY2(FWidgetLasted, "the widget lasted until the handler returned");
    switch (Kind) {
    case TGoing::FreeButton:
        QVERIFY(!FButton);
        QVERIFY(Button.isNull());
        QVERIFY(First->findChildren<QPushButton*>().isEmpty());
        break;
    case TGoing::MoveButton: {
        QVERIFY(Button.isNull());
        QVERIFY(First->findChildren<QPushButton*>().isEmpty());
        auto* Moved = WindowTitled("Second")->findChild<QPushButton*>();
        QVERIFY(Moved && Moved->isVisible());
        QTest::mouseClick(Moved, Qt::LeftButton);
        QCOMPARE(FClicks, 2);
        break;
    }
    case TGoing::HideButton:
        QVERIFY(Button);
        QVERIFY(!Button->isVisible());
        break;
    case TGoing::FreeForm:
        QVERIFY(!FFirst);
        QVERIFY(!WindowTitled("First"));
        QVERIFY(Button.isNull());
        QVERIFY(!FButton->HasNative());
        break;
    }
    // Whatever comes next finds nothing of what went.
    QTest::qWait(50);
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

    CallEverySeamCallOnOrphans(*Button, *Memo, *Other, [](bool Held, const std::string& What) {
        QVERIFY2(Held, What.c_str());
    });
    QCOMPARE(Clicks, 0);

    Button.reset();
    Memo.reset();
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestLifetime>(Argc, Argv);
}

#include "TestLifetime.moc"

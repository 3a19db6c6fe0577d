// The main form as the user meets it: its window and controls, the click,
// typing, closing, the icon.

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QRect>
#include <QScrollBar>
#include <QTextCursor>
#include <QTest>

#include <functional>
#include <optional>

#include "Form1Geometry.h"
#include "GuiSession.h"
#include "forms/Unit1.h"

using namespace Framework;

// Drives the main form through its Qt widgets with simulated clicks, keys and clipboard use, and
// compares what the widgets show with what the form's own objects report. The same controls are
// reached two ways, as widgets through FSession and as framework objects through Form1, and small
// lookup helpers turn the name in a data row into either one. Qt Test calls each method that has a
// _data partner once per row the partner adds. Several tests count on a freshly shown form, with
// the focus on Button1 and each memo holding its own name and a line break.
class TestMainForm : public TGuiSessionTest {
    Q_OBJECT

public:
    using TGuiSessionTest::TGuiSessionTest;

private slots:
    void WindowFrame();
    void Controls_data();
    void Controls();
    void MemoSettings_data();
    void MemoSettings();
    void TabOrder();
    void TabStopFalseSkipsMemo1();

    void Click();
    void RepeatedClicks_data();
    void RepeatedClicks();
    void TypedTextIsInLines_data();
    void TypedTextIsInLines();
    void ClickReplacesTypedText();
    void LinesFollowEveryChange();

    void Close_data();
    void Close();
    void ApplicationIcon();

private:
    QWidget* Control(const QString& Name) const;
    QPlainTextEdit* MemoWidget(const QString& Name) const;
    TMemo* Memo(const QString& Name) const;

};

QWidget* TestMainForm::Control(const QString& Name) const
{
    if (Name == QLatin1String("Button1"))
        return FSession->Button();
    return MemoWidget(Name);
}

// Every name but "Memo1" gives the right box, here and in Memo(), so a data row has to spell its
// name exactly. The two helpers must choose alike, or a test would compare one box's widget with
// the other box's lines.
QPlainTextEdit* TestMainForm::MemoWidget(const QString& Name) const
{
    return Name == QLatin1String("Memo1") ? FSession->LeftMemo() : FSession->RightMemo();
}

TMemo* TestMainForm::Memo(const QString& Name) const
{
    return Name == QLatin1String("Memo1") ? Form1->Memo1 : Form1->Memo2;
}

void TestMainForm::WindowFrame()
{
    QWidget* Window = FSession->Window();
    // The frame is known only once the window is mapped; the client area is
    // then resized so that the frame, not the client area, has the form's size.
    QTRY_COMPARE(Window->frameGeometry(), Form1Geometry::As<QRect>(Form1Geometry::Form1));
    QCOMPARE(Window->windowTitle(), QStringLiteral("Form1"));
    // Both checks use the same constants: the bounds the form reports are those of the outer
    // frame, not of the client area.
    QVERIFY(Form1->BoundsRect() == Form1Geometry::As<TBounds>(Form1Geometry::Form1));
}

void TestMainForm::Controls_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QRect>("Geometry");

    using namespace Form1Geometry;
    QTest::newRow("Button1") << "Button1" << As<QRect>(Button1);
    QTest::newRow("Memo1") << "Memo1" << As<QRect>(Memo1);
    QTest::newRow("Memo2") << "Memo2" << As<QRect>(Memo2);
}

void TestMainForm::Controls()
{
    QFETCH(QString, Name);
    QFETCH(QRect, Geometry);

    QWidget* Widget = Control(Name);
    // A widget's geometry is relative to its parent, so the comparison below means something only
    // once the parent is known to be the form's window.
    QCOMPARE(Widget->parentWidget(), FSession->Window());
    QCOMPARE(Widget->geometry(), Geometry);
    QVERIFY(Widget->isVisible());
    QVERIFY(Widget->isEnabled());

    // The form's font, with whatever family the system puts in its place.
    QFont Requested(QStringLiteral("MS Sans Serif"));
    Requested.setPixelSize(11);
    // QFontInfo tells which font is really used, while Widget->font() tells which was asked for.
    // The family is therefore compared between two resolved fonts, and the pixel size is checked
    // on both sides.
    QFontInfo Resolved(Widget->font());
    QCOMPARE(Resolved.family(), QFontInfo(Requested).family());
    QCOMPARE(Resolved.pixelSize(), 11);
    QCOMPARE(Widget->font().pixelSize(), 11);
    // The height the form was designed for: anything else would have scaled the layout.
    QCOMPARE(QFontMetrics(Widget->font()).height(), 13);

    if (Name == QLatin1String("Button1"))
        QCOMPARE(FSession->Button()->text(), QStringLiteral("Button1"));
}

void TestMainForm::MemoSettings_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("InitialLine");

    QTest::newRow("Memo1") << "Memo1" << "Memo1";
    QTest::newRow("Memo2") << "Memo2" << "Memo2";
}

void TestMainForm::MemoSettings()
{
    QFETCH(QString, Name);
    QFETCH(QString, InitialLine);

    QPlainTextEdit* Widget = MemoWidget(Name);
    QCOMPARE(Widget->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // With no horizontal bar, text can't be scrolled sideways, which goes together with the
    // wrapping to the widget's width checked below.
    QCOMPARE(Widget->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(Widget->verticalScrollBar()->isVisible());
    QVERIFY(!Widget->horizontalScrollBar()->isVisible());
    QCOMPARE(Widget->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(Widget->tabChangesFocus());
    QVERIFY(!Widget->isReadOnly());

    // The widget's text ends in a line break, but that break closes the first line and does not
    // open another: "Memo1\n" reads as the single line "Memo1".
    QCOMPARE(Widget->toPlainText(), InitialLine + QLatin1Char('\n'));
    QCOMPARE(LinesOf(Memo(Name)->Lines()), QStringList{InitialLine});
}

void TestMainForm::TabOrder()
{
    QPushButton* Button = FSession->Button();
    QPlainTextEdit* Left = FSession->LeftMemo();
    QPlainTextEdit* Right = FSession->RightMemo();

    // The chain as Qt walks it, skipping what Tab never stops at.
    std::vector<QWidget*> Chain;
    // The focus chain is a ring, so the walk starts after Button and ends on coming back to it.
    // Button is therefore not in Chain, and the expected list holds just the two memos, in order.
    for (QWidget* W = Button->nextInFocusChain(); W != Button && Chain.size() < 100; W = W->nextInFocusChain())
        if ((W->focusPolicy() & Qt::TabFocus) && W->isVisibleTo(FSession->Window()))
            Chain.push_back(W);
    QCOMPARE(Chain, (std::vector<QWidget*>{Left, Right}));

    // The first control in tab order has the focus when the form appears.
    QCOMPARE(QApplication::focusWidget(), Button);

    QTest::keyClick(Button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Left);
    QTest::keyClick(Left, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Right);
    QTest::keyClick(Right, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Button);
    // Going back from the first control wraps round to the last. Qt treats Tab with Shift like
    // Backtab.
    QTest::keyClick(Button, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Right);

    // Tab moved on instead of being typed.
    QCOMPARE(Left->toPlainText(), QStringLiteral("Memo1\n"));
    QCOMPARE(Right->toPlainText(), QStringLiteral("Memo2\n"));
}

void TestMainForm::TabStopFalseSkipsMemo1()
{
    QPushButton* Button = FSession->Button();
    QPlainTextEdit* Left = FSession->LeftMemo();
    QPlainTextEdit* Right = FSession->RightMemo();
    Form1->Memo1->SetTabStop(false);
    QCOMPARE(QApplication::focusWidget(), Button);

    // Both ways round, Tab and Shift+Tab pass Memo1 by.
    QTest::keyClick(Button, Qt::Key_Tab);
    // Tab has gone from Button straight to Right. The property was changed with the form already
    // up, so it has to take effect at once.
    QCOMPARE(QApplication::focusWidget(), Right);
    QTest::keyClick(Right, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Button);
    QTest::keyClick(Button, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Right);
    QTest::keyClick(Right, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Button);

    // A click still puts the focus in it, and Tab goes on from there.
    QTest::mouseClick(Left->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Left);
    QTest::keyClick(Left, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Right);
    QCOMPARE(Left->toPlainText(), QStringLiteral("Memo1\n"));

    // Back in the order where it was.
    Form1->Memo1->SetTabStop(true);
    // The focus is still in Right after the Tab above, so one Tab wraps to Button and the next
    // shows that Memo1 is a stop again.
    QTest::keyClick(Right, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Button);
    QTest::keyClick(Button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Left);
}

void TestMainForm::Click()
{
    FSession->Click();

    // The first two checks read the widgets, as the user sees them, and the next two read the
    // lines, as the program sees them. A click has to bring both to the same listing.
    QCOMPARE(FSession->LeftMemo()->toPlainText(), WidgetText(TableLines()));
    QCOMPARE(FSession->RightMemo()->toPlainText(), WidgetText(MirrorLines()));
    QCOMPARE(LinesOf(Form1->Memo1->Lines()), ToQStringList(TableLines()));
    QCOMPARE(LinesOf(Form1->Memo2->Lines()), ToQStringList(MirrorLines()));
    // The line break that ends the listing adds no line to the count, although the widget shows an
    // empty line below it.
    QCOMPARE(Form1->Memo1->Lines().Count(), 16);
    QCOMPARE(Form1->Memo2->Lines().Count(), 16);
}

void TestMainForm::RepeatedClicks_data()
{
    QTest::addColumn<int>("Clicks");

    QTest::newRow("twice") << 2;
    QTest::newRow("five times") << 5;
    // Enough for a leak checker to notice anything kept per click.
    QTest::newRow("2000 times") << 2000;
}

void TestMainForm::RepeatedClicks()
{
    QFETCH(int, Clicks);

    int Handled = 0;
    // Counts the calls and passes them on to the form's own handler. The count is needed because
    // each click writes the same listing, so the text alone would not show a click that was lost
    // or handled twice. Handled is captured by reference, so this handler may run only while the
    // function does.
    Form1->Button1->OnClick = [&Handled](TObject* Sender) {
        ++Handled;
        Form1->Button1Click(Sender);
    };
    for (int I = 0; I < Clicks; ++I)
        FSession->Click();

    QCOMPARE(Handled, Clicks);
    QCOMPARE(FSession->LeftMemo()->toPlainText(), WidgetText(TableLines()));
    QCOMPARE(FSession->RightMemo()->toPlainText(), WidgetText(MirrorLines()));
    QCOMPARE(LinesOf(Form1->Memo1->Lines()), ToQStringList(TableLines()));
    QCOMPARE(LinesOf(Form1->Memo2->Lines()), ToQStringList(MirrorLines()));
}

namespace {

// Types Keys into Widget; '\n' is the Enter key.
void TypeInto(QWidget* Widget, const QString& Keys)
{
    // Enter is pressed before each part but the first, and an empty part types nothing. "\n\nx"
    // splits into "", "" and "x", which gives Enter, Enter, x.
    const QStringList Parts = Keys.split(QLatin1Char('\n'));
    for (qsizetype I = 0; I < Parts.size(); ++I) {
        if (I > 0)
            QTest::keyClick(Widget, Qt::Key_Return);
        QTest::keyClicks(Widget, Parts[I]);
    }
}

} // namespace

void TestMainForm::TypedTextIsInLines_data()
{
    QTest::addColumn<bool>("ClickFirst");
    QTest::addColumn<bool>("ReplaceAll");
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<QStringList>("Lines");

    QTest::newRow("lines after the initial one")
        << false << false << "\nabc\ndef" << QStringList{"Memo1", "abc", "def"};
    QTest::newRow("an empty line") << false << false << "\n\nx" << QStringList{"Memo1", "", "x"};
    // The selection takes in the final line break too, so "only" is all that remains in the box.
    QTest::newRow("everything replaced") << false << true << "only" << QStringList{"only"};
    QStringList AfterListing = ToQStringList(TableLines());
    AfterListing << "99";
    // A listing ends in a line break: what is typed below it is a 17th line.
    QTest::newRow("on the empty line below a listing") << true << false << "99" << AfterListing;
}

void TestMainForm::TypedTextIsInLines()
{
    QFETCH(bool, ClickFirst);
    QFETCH(bool, ReplaceAll);
    QFETCH(QString, Keys);
    QFETCH(QStringList, Lines);

    if (ClickFirst)
        FSession->Click();
    QPlainTextEdit* Left = FSession->LeftMemo();
    Left->setFocus();
    if (ReplaceAll) {
        Left->selectAll();
    } else {
        // Just after the first line's text, or at the very end after a listing.
        Left->moveCursor(ClickFirst ? QTextCursor::End : QTextCursor::Start);
        // From the start, this stops before the line break in "Memo1\n". Typing "\nabc\ndef" there
        // gives "Memo1\nabc\ndef\n", which is three lines. After a listing the cursor is already
        // on the empty last line and stays put.
        Left->moveCursor(QTextCursor::EndOfLine);
    }
    TypeInto(Left, Keys);

    QCOMPARE(LinesOf(Form1->Memo1->Lines()), Lines);
    QCOMPARE(Form1->Memo1->Lines().Count(), Lines.size());
}

// The lines read of a box are kept until its text changes; whatever
// changes it, the next read sees the change. The box's own text is the
// judge: its lines as the framework splits them.
void TestMainForm::LinesFollowEveryChange()
{
    QPlainTextEdit* Left = FSession->LeftMemo();
    // One reference serves for the whole test, so every read below goes through the same object
    // and whatever it has kept.
    TStrings& Lines = Form1->Memo1->Lines();
    auto AtEnd = [Left] {
        Left->setFocus();
        Left->moveCursor(QTextCursor::End);
    };
    struct TChange {
        const char* Name;
        std::function<void()> Make;
    };
    // The changes run in this order on one box, each starting from what the last one left, and
    // each must alter the lines. Undo needs the Backspace before it, and Clear needs the text that
    // SetText and Add put in: straight after the cut it would change nothing and fail the check in
    // the loop.
    const std::vector<TChange> Changes = {
        {"Enter", [&] { AtEnd(); QTest::keyClick(Left, Qt::Key_Return); }},
        {"typing", [&] { AtEnd(); QTest::keyClicks(Left, QStringLiteral("abc")); }},
        {"Backspace", [&] { AtEnd(); QTest::keyClick(Left, Qt::Key_Backspace); }},
        {"undo", [&] { QTest::keyClick(Left, Qt::Key_Z, Qt::ControlModifier); }},
        {"paste",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("pasted\nlines"));
             AtEnd();
             QTest::keyClick(Left, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cut",
         [&] {
             Left->setFocus();
             Left->selectAll();
             QTest::keyClick(Left, Qt::Key_X, Qt::ControlModifier);
         }},
        {"SetText", [&] { Lines.SetText("set\r\ntext\r\n"); }},
        {"Add", [&] { Lines.Add("added"); }},
        {"Clear", [&] { Lines.Clear(); }},
        {"a click", [&] { FSession->Click(); }},
        {"a handler that adds",
         [&] {
             // The line must be readable inside the handler that adds it, not just afterwards. A
             // failed QCOMPARE here leaves only the inner lambda, though the test is still marked
             // as failed.
             FSession->App().Dispatch([&] {
                 Lines.Add("held");
                 QCOMPARE(Lines.Get(Lines.Count() - 1), std::string("held"));
             });
         }},
    };
    for (const TChange& Change : Changes) {
        // Read before the change, so that there is something kept to go stale.
        const QStringList Before = LinesOf(Lines);
        Change.Make();
        const QStringList Shown = ToQStringList(TStrings::SplitLines(Left->toPlainText().toStdString()));
        // A change that did nothing would let stale lines pass the comparisons below, so it counts
        // as a failure, reported under the change's name.
        QVERIFY2(Shown != Before, Change.Name);
        QCOMPARE(LinesOf(Lines), Shown);
        QCOMPARE(Lines.Count(), Shown.size());
        // Text() is split by the same function as the widget's text, so the two are compared line
        // by line.
        QCOMPARE(ToQStringList(TStrings::SplitLines(Lines.Text())), Shown);
    }
}

void TestMainForm::ClickReplacesTypedText()
{
    FSession->Click();
    // The left box is typed over entirely and the right one is added to at its end, so the click
    // has to discard both kinds of edit and not append to them.
    FSession->LeftMemo()->selectAll();
    TypeInto(FSession->LeftMemo(), QStringLiteral("typed\nover"));
    FSession->RightMemo()->moveCursor(QTextCursor::End);
    TypeInto(FSession->RightMemo(), QStringLiteral("\n\nmore"));

    FSession->Click();

    QCOMPARE(FSession->LeftMemo()->toPlainText(), WidgetText(TableLines()));
    QCOMPARE(FSession->RightMemo()->toPlainText(), WidgetText(MirrorLines()));
    QCOMPARE(LinesOf(Form1->Memo1->Lines()), ToQStringList(TableLines()));
    QCOMPARE(LinesOf(Form1->Memo2->Lines()), ToQStringList(MirrorLines()));
}

void TestMainForm::Close_data()
{
    QTest::addColumn<bool>("ByWindow");

    QTest::newRow("Form1->Close()") << false;
    QTest::newRow("the window closed") << true;
}

void TestMainForm::Close()
{
    QFETCH(bool, ByWindow);

    QVERIFY(!FSession->App().Terminated());
    if (ByWindow)
        QVERIFY(FSession->Window()->close());
    else
        Form1->Close();
    // Lets events queued by the closing run before the result is checked.
    QCoreApplication::processEvents();

    // Either way of closing must end the same: the application terminated, the window hidden, and
    // the form itself reporting that it is not visible.
    QVERIFY(FSession->App().Terminated());
    QVERIFY(!FSession->Window()->isVisible());
    QVERIFY(!Form1->Visible());
}

void TestMainForm::ApplicationIcon()
{
    // The icon is installed once the window has been painted.
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QIcon Icon = QApplication::windowIcon();
    QVERIFY(!Icon.isNull());
    QVERIFY(Icon.availableSizes().contains(QSize(32, 32)));
    // A window without an icon of its own reports the application's, so this holds whichever of
    // the two was set.
    QVERIFY(!FSession->Window()->windowIcon().isNull());
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestMainForm>(Argc, Argv);
}

#include "TestMainForm.moc"

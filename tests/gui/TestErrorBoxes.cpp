// What the user sees when the button's handler fails: one error box, and a
// program that goes on working afterwards.

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>

#include "FaultyStrings.h"
#include "GuiSession.h"
#include "forms/MirrorListing.h"
#include "forms/Unit1.h"

using namespace Framework;

// Most tests here give Button1 a failing handler, click it, check the box that results, and then
// confirm through ExpectWorkingClick that the real handler still works in the same session.
class TestErrorBoxes : public TGuiSessionTest {
    Q_OBJECT

public:
    using TGuiSessionTest::TGuiSessionTest;

private slots:
    void init();
    void cleanup();

    void TitleRule_data();
    void TitleRule();
    void ApplicationTitle();

    void FaultWhileListing_data();
    void FaultWhileListing();
    void HandlerThrows_data();
    void HandlerThrows();
    void RealMessageBox();

private:
    void ExpectWorkingClick();
};

namespace {

// Cuts the file name at its first dot, keeps the first character and lowers the rest. Taking one
// UTF-16 unit as the first character is enough for this executable's plain ASCII name.
QString ExpectedTitle()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).baseName().left(1)
        + QFileInfo(QCoreApplication::applicationFilePath()).baseName().mid(1).toLower();
}

QString ToQString(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// An injected handler stays on the button until it is replaced, so this has to run before a click
// that should list normally. The binding holds the current Form1 pointer and is good only as long
// as that form.
void RestoreRealHandler()
{
    Form1->Button1->OnClick = std::bind_front(&TForm1::Button1Click, Form1);
}

// The handler lists through a line list whose FailAt-th line cannot be added.
void InjectListingFault(int FailAt)
{
    // FailAt is captured by value because the handler runs after this function has returned. The
    // faulty list is built anew for each click and writes through to the left memo, so lines added
    // before the fault really arrive there.
    Form1->Button1->OnClick = [FailAt](TObject*) {
        TFaultyStrings Faulty(Form1->Memo1->Lines(), FailAt);
        ListTableAndMirror(Faulty, Form1->Memo2->Lines());
    };
}

std::vector<std::string> FirstLines(int Count)
{
    std::vector<std::string> Lines = TableLines();
    // Count must lie between 0 and 16: 0 gives an empty list, while a larger number would pad it
    // with empty strings and a negative one would turn into a huge size.
    Lines.resize(static_cast<std::size_t>(Count));
    return Lines;
}

} // namespace

// The warning pattern is set before the session starts, so start-up is covered too. It lasts for
// one test function only and is therefore set again each time.
void TestErrorBoxes::init()
{
    // Qt's complaint when an exception comes through its event loop.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("exception"), QRegularExpression::CaseInsensitiveOption));
    TGuiSessionTest::init();
}

// The boxes these tests bring up are theirs to check.
void TestErrorBoxes::cleanup()
{
    // The platform is shared by all test functions, so its state must not leak into the next one.
    // The base cleanup is not called, since it would fail on boxes a test left behind.
    FPlatform.SetShowRealBoxes(false);
    FSession.reset();
    (void)FPlatform.TakeMessages();
}

// Compares both the widgets and the components' line lists, so a fault that left the two out of
// step would show. Exact equality also proves that lines left by an earlier failed click were
// cleared. A failed QCOMPARE returns from this helper only, which is why callers make it their
// last step.
void TestErrorBoxes::ExpectWorkingClick()
{
    RestoreRealHandler();
    FSession->Click();
    QCOMPARE(FPlatform.TakeMessages().size(), 0u);
    QCOMPARE(FSession->LeftMemo()->toPlainText(), WidgetText(TableLines()));
    QCOMPARE(FSession->RightMemo()->toPlainText(), WidgetText(MirrorLines()));
    QCOMPARE(LinesOf(Form1->Memo1->Lines()), ToQStringList(TableLines()));
    QCOMPARE(LinesOf(Form1->Memo2->Lines()), ToQStringList(MirrorLines()));
}

void TestErrorBoxes::TitleRule_data()
{
    QTest::addColumn<QByteArray>("Path");
    QTest::addColumn<QByteArray>("Title");

    QTest::newRow("plain name") << QByteArray("rowmirror") << QByteArray("rowmirror");
    QTest::newRow("capitals and extension") << QByteArray("PROJECT1.EXE") << QByteArray("Project1");
    QTest::newRow("cut at the first dot") << QByteArray("My.App.bin") << QByteArray("My");
    // The first dot is at the very start, so nothing is left for a title.
    QTest::newRow("hidden file") << QByteArray(".hidden") << QByteArray("");
    QTest::newRow("non-ASCII first letter") << QByteArray("\xc3\x84RGER.EXE") << QByteArray("\xc3\x84rger");
    QTest::newRow("Cyrillic") << QByteArray("МИР.exe") << QByteArray("Мир");
    QTest::newRow("Polish") << QByteArray("ŁÓDŹ.bin") << QByteArray("Łódź");
    QTest::newRow("Greek") << QByteArray("ΑΘΗΝΑ.EXE") << QByteArray("Αθηνα");
    // The same four-byte character twice: the first is kept and the second is lowered. Cutting
    // after one UTF-16 unit would split a surrogate pair here.
    QTest::newRow("outside the BMP") << QByteArray("\xf0\x90\x90\x80\xf0\x90\x90\x80.x")
                                     << QByteArray("\xf0\x90\x90\x80\xf0\x90\x90\xa8");
    QTest::newRow("backslash is part of the name") << QByteArray("OLD\\STYLE.EXE") << QByteArray("Old\\style");
    // What ExecutableFileName makes of bytes that are not UTF-8.
    QTest::newRow("replacement characters") << QByteArray("\xef\xbf\xbd" "BAD\xef\xbf\xbd.x")
                                            << QByteArray("\xef\xbf\xbd" "bad\xef\xbf\xbd");
}

void TestErrorBoxes::TitleRule()
{
    QFETCH(QByteArray, Path);
    QFETCH(QByteArray, Title);

    QCOMPARE(QByteArray::fromStdString(DefaultTitle(Path.toStdString(), FPlatform)), Title);
}

// ExpectedTitle derives its answer from the running file's path; the literal below pins the result
// independently of that calculation.
void TestErrorBoxes::ApplicationTitle()
{
    QCOMPARE(ToQString(FSession->App().Title()), ExpectedTitle());
    // This executable is TestErrorBoxes.gui.
    QCOMPARE(ToQString(FSession->App().Title()), QStringLiteral("Testerrorboxes"));
}

void TestErrorBoxes::FaultWhileListing_data()
{
    // Counted from 1: a fault at 1 leaves nothing listed, and one at 16 strikes after fifteen
    // lines are in.
    QTest::addColumn<int>("FailAt");

    QTest::newRow("first line") << 1;
    QTest::newRow("fifth line") << 5;
    QTest::newRow("last line") << 16;
}

void TestErrorBoxes::FaultWhileListing()
{
    QFETCH(int, FailAt);

    InjectListingFault(FailAt);
    QString LeftWhileShown;
    // Starts with a text the box never holds, so that finding it empty later proves the callback
    // ran.
    QString RightWhileShown = QStringLiteral("not shown");
    FPlatform.WhileShown = [&] {
        LeftWhileShown = FSession->LeftMemo()->toPlainText();
        RightWhileShown = FSession->RightMemo()->toPlainText();
    };
    FSession->Click();
    // The callback refers to local variables and the platform outlives them, so it must be removed
    // before this function ends.
    FPlatform.WhileShown = nullptr;

    auto Messages = FPlatform.TakeMessages();
    QCOMPARE(Messages.size(), 1u);
    QCOMPARE(ToQString(Messages[0].Text), QStringLiteral("Out of memory while adding line %1.").arg(FailAt));
    QCOMPARE(ToQString(Messages[0].Caption), ExpectedTitle());
    QVERIFY(Messages[0].Icon == TMessageIcon::Error);

    // What was listed before the fault stays; the right box was emptied first.
    std::vector<std::string> Listed = FirstLines(FailAt - 1);
    // With FailAt 5 the list is 1, 3, 16, 14.
    QCOMPARE(LinesOf(Form1->Memo1->Lines()), ToQStringList(Listed));
    QCOMPARE(FSession->LeftMemo()->toPlainText(), WidgetText(Listed));
    // And it was on screen while the error box was up.
    QCOMPARE(LeftWhileShown, WidgetText(Listed));
    QCOMPARE(RightWhileShown, QString());
    QCOMPARE(Form1->Memo2->Lines().Count(), 0);
    QCOMPARE(FSession->RightMemo()->toPlainText(), QString());

    ExpectWorkingClick();
}

namespace {

// Test rows carry these as int, a type Qt's meta-type system already knows, and HandlerThrows
// casts them back.
enum class TThrown { Message, FullStop, EmptyMessage, Derived, Abort, StdException, Int };

} // namespace

void TestErrorBoxes::HandlerThrows_data()
{
    QTest::addColumn<int>("Thrown");
    QTest::addColumn<bool>("BoxShown");
    // A null text: the box must say something, but what is not fixed.
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Caption");

    const QString Title = ExpectedTitle();
    const QString Generic = QStringLiteral("Application Error");
    // Thrown as "Disk full" and shown with a full stop added; the next row already ends in one and
    // must not get a second.
    QTest::newRow("Exception") << int(TThrown::Message) << true << "Disk full." << Title;
    QTest::newRow("Exception ending in a full stop") << int(TThrown::FullStop) << true << "Done." << Title;
    // An empty text is not a null one, so this row demands an empty box text instead of accepting
    // anything.
    QTest::newRow("Exception without a message") << int(TThrown::EmptyMessage) << true << "" << Title;
    // A quote comes before '.': no full stop.
    QTest::newRow("derived Exception") << int(TThrown::Derived) << true << "Invalid integer 'abc'" << Title;
    QTest::newRow("EAbort") << int(TThrown::Abort) << false << QString() << QString();
    // Types outside the Exception family get the generic caption in place of the application's
    // title.
    QTest::newRow("std::runtime_error") << int(TThrown::StdException) << true << QString() << Generic;
    QTest::newRow("int") << int(TThrown::Int) << true << QString() << Generic;
}

void TestErrorBoxes::HandlerThrows()
{
    QFETCH(int, Thrown);
    QFETCH(bool, BoxShown);
    QFETCH(QString, Text);
    QFETCH(QString, Caption);

    Form1->Button1->OnClick = [Thrown](TObject*) {
        switch (static_cast<TThrown>(Thrown)) {
        case TThrown::Message:
            throw Exception("Disk full");
        case TThrown::FullStop:
            throw Exception("Done.");
        case TThrown::EmptyMessage:
            throw Exception("");
        case TThrown::Derived:
            throw EConvertError("Invalid integer 'abc'");
        case TThrown::Abort:
            throw EAbort();
        case TThrown::StdException:
            throw std::runtime_error("disk full");
        case TThrown::Int:
            throw 42;
        }
    };
    FSession->Click();

    auto Messages = FPlatform.TakeMessages();
    // A mismatch returns here, so Messages[0] below is reached only when it exists.
    QCOMPARE(Messages.size(), BoxShown ? 1u : 0u);
    if (BoxShown) {
        if (Text.isNull())
            QVERIFY(!Messages[0].Text.empty());
        else
            QCOMPARE(ToQString(Messages[0].Text), Text);
        QCOMPARE(ToQString(Messages[0].Caption), Caption);
        QVERIFY(Messages[0].Icon == TMessageIcon::Error);
    }
    // The handler threw before touching the boxes.
    QCOMPARE(FSession->LeftMemo()->toPlainText(), QStringLiteral("Memo1\n"));

    ExpectWorkingClick();
}

void TestErrorBoxes::RealMessageBox()
{
    // Filled in while the box is up, because the box is gone once Click returns. Afterwards only
    // the number of Buttons is used, not the pointers.
    struct TSeen {
        bool Found = false;
        QString Text;
        QString Title;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QList<QAbstractButton*> Buttons;
        bool OkButton = false;
        QString LeftMemo;
    } Seen;

    // Polls until the box is up, then answers it like a user; gives up (and
    // closes whatever is modal) rather than hang the test.
    QTimer Watcher;
    int Ticks = 0;
    QObject::connect(&Watcher, &QTimer::timeout, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible()) {
            // At 10 ms a tick this gives up after about ten seconds.
            if (++Ticks > 1000) {
                Watcher.stop();
                if (QWidget* Modal = QApplication::activeModalWidget())
                    Modal->close();
            }
            return;
        }
        // Stopped before the box is answered, so that no later tick handles it a second time.
        Watcher.stop();
        Seen.Found = true;
        Seen.Text = Box->text();
        Seen.Title = Box->windowTitle();
        Seen.Icon = Box->icon();
        Seen.Buttons = Box->buttons();
        // The size is tested first, so an empty list is never indexed.
        Seen.OkButton = Seen.Buttons.size() == 1 && Box->standardButton(Seen.Buttons[0]) == QMessageBox::Ok;
        Seen.LeftMemo = FSession->LeftMemo()->toPlainText();
        // Closing is the fallback for unexpected buttons: Click can still return, and the checks
        // below report the mismatch.
        if (Seen.OkButton)
            QTest::mouseClick(Seen.Buttons[0], Qt::LeftButton);
        else
            Box->close();
    });
    // Must be running before the click, which blocks in the modal box's own event loop; only the
    // timer can act during that time.
    Watcher.start(10);

    FPlatform.SetShowRealBoxes(true);
    InjectListingFault(5);
    FSession->Click(); // returns once the box is dismissed
    FPlatform.SetShowRealBoxes(false);

    QVERIFY2(Seen.Found, "a message box was shown");
    QCOMPARE(Seen.Text, QStringLiteral("Out of memory while adding line 5."));
    QCOMPARE(Seen.Title, ExpectedTitle());
    QCOMPARE(Seen.Icon, QMessageBox::Critical);
    QCOMPARE(Seen.Buttons.size(), 1);
    QVERIFY(Seen.OkButton);
    // While the box is up, the lines listed before the fault are on screen.
    QCOMPARE(Seen.LeftMemo, WidgetText(FirstLines(4)));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Real boxes bypass the recorded list, so an entry here would mean a further box came up after
    // recording was switched back on.
    QCOMPARE(FPlatform.TakeMessages().size(), 0u);

    // Recording is on again, so an unexpected box fails the check instead of blocking the test.
    ExpectWorkingClick();
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestErrorBoxes>(Argc, Argv);
}

#include "TestErrorBoxes.moc"

// SIGTERM and SIGINT close the windows and let the program end normally,
// however many come and whenever: a second one, sent while the first is
// handled or once the event loop has ended, must not end the process by the
// signal instead.

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <signal.h>
#include <unistd.h>

#include "GuiSession.h"
#include "platform/qt/QtCloseSignals.h"

using namespace Framework;

class TestCloseSignals : public QObject {
    Q_OBJECT

public:
    explicit TestCloseSignals(TCapturingPlatform&) {}

private slots:
    void TwoSignalsCloseTheWindowOnce_data();
    void TwoSignalsCloseTheWindowOnce();
    void SignalsAfterTheLastWatcherAreHarmless();
    void ASignalNoLoopTakesEndsTheProgram_data();
    void ASignalNoLoopTakesEndsTheProgram();
};

void TestCloseSignals::TwoSignalsCloseTheWindowOnce_data()
{
    QTest::addColumn<int>("Signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestCloseSignals::TwoSignalsCloseTheWindowOnce()
{
    QFETCH(int, Signal);
    QWidget Window;
    Window.setWindowTitle("Closing");
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));

    kill(getpid(), Signal);
    kill(getpid(), Signal);
    QTRY_VERIFY(!Window.isVisible());
}

// The platform is made and gone, as the program's start-up does, while
// requests to end keep coming; the test process must still be here after.
void TestCloseSignals::SignalsAfterTheLastWatcherAreHarmless()
{
    {
        TQtCloseSignals Watcher;
        Watcher.Watch();
        kill(getpid(), SIGTERM);
    }
    kill(getpid(), SIGINT);
    kill(getpid(), SIGTERM);
    QTest::qWait(20);
    QVERIFY(true);
}

void TestCloseSignals::ASignalNoLoopTakesEndsTheProgram_data()
{
    TwoSignalsCloseTheWindowOnce_data();
}

// A program hung before its event loop still ends when asked, by the
// signal, as a plain program does, and says why in one line.
void TestCloseSignals::ASignalNoLoopTakesEndsTheProgram()
{
    QFETCH(int, Signal);
    QProcess Hung;
    Hung.start(ROWMIRROR_CLOSE_SIGNALS_HANG, {});
    QVERIFY(Hung.waitForReadyRead(30000));
    QCOMPARE(Hung.readAllStandardOutput(), QByteArray("ready\n"));

    kill(static_cast<pid_t>(Hung.processId()), Signal);
    QVERIFY2(Hung.waitForFinished(10 * TQtCloseSignals::GraceMilliseconds), "the hung program is still running");
    QCOMPARE(Hung.exitStatus(), QProcess::CrashExit);
    QCOMPARE(Hung.exitCode(), Signal);
    const QString Name = Signal == SIGINT ? "SIGINT" : "SIGTERM";
    QCOMPARE(QString::fromLocal8Bit(Hung.readAllStandardError()),
             QStringLiteral("%1: ended by %2: the program did not respond to it within 3 seconds\n")
                 .arg(ROWMIRROR_CLOSE_SIGNALS_HANG, Name));
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestCloseSignals>(Argc, Argv);
}

#include "TestCloseSignals.moc"

// Long text in the boxes: it always wraps to the box's width, at word
// boundaries where there are any, and a paste of megabytes without a single
// space still arrives whole and wrapped.

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>

#include <optional>

#include "GuiSession.h"
#include "forms/Unit1.h"

using namespace Framework;

namespace {

QString Words(int Count)
{
    QStringList Result;
    for (int I = 0; I < Count; ++I)
        Result << QStringLiteral("word%1").arg(I);
    return Result.join(QLatin1Char(' '));
}

// How the box has wrapped its text, laid out in full.
struct TWrapping {
    int Lines = 0;
    qreal WidestLine = 0;
    // Lines that end inside a word although the line holds a space to break at.
    int SplitWords = 0;
};

TWrapping WrappingOf(QPlainTextEdit& Box)
{
    TWrapping Result;
    QTextDocument& Document = *Box.document();
    for (QTextBlock Block = Document.begin(); Block.isValid(); Block = Block.next()) {
        Document.documentLayout()->blockBoundingRect(Block);
        const QString Text = Block.text();
        QTextLayout& Layout = *Block.layout();
        for (int I = 0; I < Layout.lineCount(); ++I) {
            QTextLine Line = Layout.lineAt(I);
            ++Result.Lines;
            Result.WidestLine = std::max(Result.WidestLine, Line.naturalTextWidth());
            qsizetype End = Line.textStart() + Line.textLength();
            QStringView Shown = QStringView(Text).sliced(Line.textStart(), Line.textLength());
            bool Last = I + 1 == Layout.lineCount();
            if (!Last && !Shown.endsWith(QLatin1Char(' ')) && Text.at(End) != QLatin1Char(' ') &&
                Shown.contains(QLatin1Char(' ')))
                ++Result.SplitWords;
        }
    }
    return Result;
}

} // namespace

class TestLongText : public TGuiSessionTest {
    Q_OBJECT

public:
    using TGuiSessionTest::TGuiSessionTest;

private slots:
    void Wraps_data();
    void Wraps();
    void LongRunsWrapAnywhereHoweverTheyArrive_data();
    void LongRunsWrapAnywhereHoweverTheyArrive();
    void ModeFollowsTheLongestRun_data();
    void ModeFollowsTheLongestRun();
    void NewTextWrapsAtWordsAgain();
    void PasteOfMegabytesWithoutSpaces();

private:
    QPlainTextEdit& Box() const { return *FSession->LeftMemo(); }
    void Paste(const QString& Text);
    void VerifyWithinBox(const TWrapping& Wrapping) const;

};

void TestLongText::Paste(const QString& Text)
{
    QApplication::clipboard()->setText(Text);
    Box().setFocus();
    QTest::keyClick(&Box(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

void TestLongText::VerifyWithinBox(const TWrapping& Wrapping) const
{
    QVERIFY2(Wrapping.WidestLine <= Box().viewport()->width(), "a line is wider than the box");
    QCOMPARE(Box().horizontalScrollBar()->maximum(), 0);
}

void TestLongText::Wraps_data()
{
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("AtWords");
    const QChar Space(QLatin1Char(' '));

    QTest::newRow("words") << Words(200) << true;
    QTest::newRow("a word just shorter than wraps anywhere")
        << Words(20) + Space + QString(999, QLatin1Char('x')) + Space + Words(20) << true;
    QTest::newRow("no spaces") << QString(5000, QLatin1Char('x')) << false;
    QTest::newRow("a long word among words")
        << Words(50) + Space + QString(5000, QLatin1Char('x')) + Space + Words(50) << false;
    QTest::newRow("many lines, one without spaces")
        << Words(50) + QLatin1Char('\n') + QString(3000, QLatin1Char('y')) + QLatin1Char('\n') + Words(50) << false;
}

void TestLongText::Wraps()
{
    QFETCH(QString, Text);
    QFETCH(bool, AtWords);

    // Typed text first: a paste lands among what the box already holds.
    Box().clear();
    QTest::keyClicks(&Box(), QStringLiteral("start "));
    Paste(Text);

    QCOMPARE(Box().toPlainText(), QStringLiteral("start ") + Text);
    TWrapping Wrapping = WrappingOf(Box());
    QVERIFY(Wrapping.Lines > Text.size() / 100);
    VerifyWithinBox(Wrapping);
    if (AtWords)
        QCOMPARE(Wrapping.SplitWords, 0);
}

// Looking for a word boundary in a long run costs time in the square of its
// length, so the box must have stopped looking by the time it lays one out.
void TestLongText::LongRunsWrapAnywhereHoweverTheyArrive_data()
{
    QTest::addColumn<QString>("How");
    for (const char* How : {"pasted", "set by the program", "typed", "brought back by undo"})
        QTest::newRow(How) << QString::fromLatin1(How);
}

void TestLongText::LongRunsWrapAnywhereHoweverTheyArrive()
{
    QFETCH(QString, How);
    const QString Run(1200, QLatin1Char('x'));
    Box().clear();
    if (How == QLatin1String("pasted")) {
        Paste(Run);
    } else if (How == QLatin1String("set by the program")) {
        Form1->Memo1->Lines().SetText(Run.toStdString());
        QCoreApplication::processEvents();
    } else if (How == QLatin1String("typed")) {
        QTest::keyClicks(&Box(), Run);
    } else {
        Paste(Run);
        QTest::keyClick(&Box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&Box(), QStringLiteral("short words"));
        QCOMPARE(Box().wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        Box().undo();
    }

    QCOMPARE(Box().toPlainText(), Run);
    QCOMPARE(Box().wordWrapMode(), QTextOption::WrapAnywhere);
    VerifyWithinBox(WrappingOf(Box()));
}

// Thai words run together with no space between them, and only a
// dictionary knows where one ends.
QString Thai(qsizetype Size)
{
    const QString Words = QStringLiteral("ภาษาไทยสวัสดีประเทศคอมพิวเตอร์โปรแกรมหน้าต่างข้อความตัวเลขตาราง");
    QString Text;
    while (Text.size() < Size)
        Text += Words;
    Text.truncate(Size);
    return Text;
}

// Long lines are searched for long runs a piece at a time; a run is found
// wherever it lies, across the pieces too, and a run only just shorter is
// not one. The paste lands after typed text, or alone in the box.
void TestLongText::ModeFollowsTheLongestRun_data()
{
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("Anywhere");
    const QChar Space(QLatin1Char(' '));
    const QString Start = Words(500);
    const QString Run(1200, QLatin1Char('x'));
    const QString AlmostRun(999, QLatin1Char('x'));
    QString Almost;
    for (int I = 0; I < 30; ++I)
        Almost += AlmostRun + Space;

    struct TCase {
        const char* Name;
        QString Text;
        bool Anywhere;
    };
    const TCase Cases[] = {
        {"Thai without spaces", Thai(30'000), false},
        {"a run among Thai", Thai(10'000) + Run + Thai(10'000), true},
        {"a run after some thousands of characters", Start + Space + Run + Space + Start, true},
        {"a run at the end of a long line", Start + Space + Start + Space + Run, true},
        {"runs of 999 in a long line", Almost, false},
    };
    for (const TCase& Case : Cases) {
        QTest::addRow("%s, alone", Case.Name) << QString() << Case.Text << Case.Anywhere;
        QTest::addRow("%s, after typed text", Case.Name) << QStringLiteral("start ") << Case.Text << Case.Anywhere;
    }
    // The pasted text makes a long run only with the text it lands after.
    QTest::newRow("a run completed by the paste") << AlmostRun << AlmostRun + Space + Words(10) << true;
}

void TestLongText::ModeFollowsTheLongestRun()
{
    QFETCH(QString, Typed);
    QFETCH(QString, Text);
    QFETCH(bool, Anywhere);
    Box().clear();
    if (!Typed.isEmpty())
        QTest::keyClicks(&Box(), Typed);
    Paste(Text);

    QCOMPARE(Box().toPlainText(), Typed + Text);
    QCOMPARE(Box().wordWrapMode(), Anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    VerifyWithinBox(WrappingOf(Box()));
}

void TestLongText::NewTextWrapsAtWordsAgain()
{
    Paste(QString(20000, QLatin1Char('x')));
    Form1->Memo1->Lines().SetText(Words(200).toStdString());
    QCoreApplication::processEvents();

    TWrapping Wrapping = WrappingOf(Box());
    VerifyWithinBox(Wrapping);
    QCOMPARE(Wrapping.SplitWords, 0);
}

void TestLongText::PasteOfMegabytesWithoutSpaces()
{
    const QString Text(4'000'000, QLatin1Char('z'));
    Box().clear();
    Paste(Text);

    QCOMPARE(Box().document()->characterCount(), Text.size() + 1);
    QCOMPARE(Form1->Memo1->Lines().Count(), 1);
    TWrapping Wrapping = WrappingOf(Box());
    QVERIFY(Wrapping.Lines > 10000);
    VerifyWithinBox(Wrapping);
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestLongText>(Argc, Argv);
}

#include "TestLongText.moc"

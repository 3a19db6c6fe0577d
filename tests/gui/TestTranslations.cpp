// Qt's own words follow the user's language where Qt's translations have
// it: a memo's context menu and an error box's button in German, Japanese
// or Hebrew, English where there is no translation, and English again once
// the translations are gone. The window stays left to right in Hebrew.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

#include "GuiSession.h"
#include "platform/qt/QtTranslations.h"

using namespace Framework;

class TestTranslations : public QObject {
    Q_OBJECT

public:
    explicit TestTranslations(TCapturingPlatform&) {}

private slots:
    void ContextMenuSpeaksTheLocalesLanguage_data();
    void ContextMenuSpeaksTheLocalesLanguage();
};

namespace {

QString FirstItemOfContextMenu()
{
    QPlainTextEdit Box;
    const std::unique_ptr<QMenu> Menu(Box.createStandardContextMenu());
    // Without its shortcut, which follows a tab.
    return Menu->actions().value(0) ? Menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0) : QString();
}

QString ErrorBoxButton()
{
    QMessageBox Box(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok);
    return Box.button(QMessageBox::Ok)->text();
}

} // namespace

void TestTranslations::ContextMenuSpeaksTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("Locale");
    QTest::addColumn<QString>("Undo");
    QTest::addColumn<QString>("Ok");
    QTest::newRow("German") << "de_DE" << QString::fromUtf8("&R\u00fcckg\u00e4ngig") << "OK";
    QTest::newRow("Japanese") << "ja_JP" << QString::fromUtf8("\u5143\u306b\u623b\u3059(&U)") << "OK";
    QTest::newRow("Hebrew") << "he_IL" << QString::fromUtf8("&\u05d1\u05d8\u05dc")
                            << QString::fromUtf8("\u05d0\u05d9\u05e9\u05d5\u05e8");
    QTest::newRow("English") << "en_US" << "&Undo" << "OK";
    QTest::newRow("Swahili, which Qt has no words for") << "sw_KE" << "&Undo" << "OK";
    QTest::newRow("C, which names no language") << "C" << "&Undo" << "OK";
}

void TestTranslations::ContextMenuSpeaksTheLocalesLanguage()
{
    QFETCH(QString, Locale);
    QFETCH(QString, Undo);
    QFETCH(QString, Ok);
    {
        TQtTranslations Translations{QLocale(Locale)};
        // Qt turns to the language's direction when it hears of the change.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(FirstItemOfContextMenu(), Undo);
        QCOMPARE(ErrorBoxButton(), Ok);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
    QCOMPARE(FirstItemOfContextMenu(), QStringLiteral("&Undo"));
    QCOMPARE(ErrorBoxButton(), QStringLiteral("OK"));
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestTranslations>(Argc, Argv);
}

#include "TestTranslations.moc"

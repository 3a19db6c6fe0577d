// Qt's own words follow the user's language where Qt's translations have
// it: a memo's context menu in German or Japanese, English where there is
// no translation, and English again once the translations are gone.

#include <QMenu>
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

} // namespace

void TestTranslations::ContextMenuSpeaksTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("Locale");
    QTest::addColumn<QString>("Undo");
    QTest::newRow("German") << "de_DE" << QString::fromUtf8("&R\u00fcckg\u00e4ngig");
    QTest::newRow("Japanese") << "ja_JP" << QString::fromUtf8("\u5143\u306b\u623b\u3059(&U)");
    QTest::newRow("English") << "en_US" << "&Undo";
    QTest::newRow("Swahili, which Qt has no words for") << "sw_KE" << "&Undo";
}

void TestTranslations::ContextMenuSpeaksTheLocalesLanguage()
{
    QFETCH(QString, Locale);
    QFETCH(QString, Undo);
    {
        TQtTranslations Translations{QLocale(Locale)};
        QCOMPARE(FirstItemOfContextMenu(), Undo);
    }
    QCOMPARE(FirstItemOfContextMenu(), QStringLiteral("&Undo"));
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestTranslations>(Argc, Argv);
}

#include "TestTranslations.moc"

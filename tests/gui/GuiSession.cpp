/*
 * Starts the program inside a test, finds its widgets among the visible windows and supplies the
 * lines they should show. The session constructor creates and shows Form1, looks up the widgets,
 * waits for the window and then runs pending events, so a test begins with settled contents.
 * Message boxes collect in the platform, which outlives the session, and cleanup checks that queue
 * once the session is gone.
 */
#include "GuiSession.h"

#include <QApplication>

#include <algorithm>
#include <utility>

#include "forms/Unit1.h"

namespace Framework {

void TCapturingPlatform::ShowMessageBox(std::string_view Text, std::string_view Caption, TMessageIcon Icon)
{
    if (FShowRealBoxes)
        TQtPlatform::ShowMessageBox(Text, Caption, Icon);
    else
        FMessages.push_back({std::string(Text), std::string(Caption), Icon});
    // A recorded message is already stored when this runs; a real box has already been dismissed.
    if (WhileShown)
        WhileShown();
}

std::vector<TShownMessage> TCapturingPlatform::TakeMessages()
{
    return std::exchange(FMessages, {});
}

TGuiSession::TGuiSession(TCapturingPlatform& Platform) : FScope(Platform)
{
    App().Initialize();
    App().CreateForm(Form1);
    Form1->Show();
    FindWidgets();
    if (FWindow) {
        // Focus and the frame's size settle once the window is exposed and active.
        (void)QTest::qWaitForWindowExposed(FWindow);
        FWindow->activateWindow();
        (void)QTest::qWaitForWindowActive(FWindow);
    }
    // The initial lines reach the boxes from the event loop.
    QCoreApplication::processEvents();
}

void TGuiSession::FindWidgets()
{
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->isVisible() && Top->windowTitle() == QLatin1String("Form1"))
            FWindow = Top;
    if (!FWindow)
        return;
    auto Buttons = FWindow->findChildren<QPushButton*>();
    // With any other count the pointer stays null and Complete() fails init, rather than a test
    // clicking the wrong button.
    if (Buttons.size() == 1)
        FButton = Buttons.front();
    auto Memos = FWindow->findChildren<QPlainTextEdit*>();
    if (Memos.size() != 2)
        return;
    // Child order follows the object tree, not the screen, so x decides which is left.
    std::sort(Memos.begin(), Memos.end(), [](QWidget* A, QWidget* B) { return A->x() < B->x(); });
    FLeftMemo = Memos[0];
    FRightMemo = Memos[1];
}

void TGuiSessionTest::init()
{
    FSession.emplace(FPlatform);
    QVERIFY2(FSession->Complete(), "the window Form1 with one button and two text boxes");
}

void TGuiSessionTest::cleanup()
{
    FSession.reset();
    QCOMPARE(FPlatform.TakeMessages().size(), 0u);
}

std::vector<std::string> TableLines()
{
    return {"1", "3", "16", "14", "13", "15", "2", "4", "8", "6", "11", "9", "12", "10", "5", "7"};
}

std::vector<std::string> MirrorLines()
{
    // Each group of four from TableLines reversed: 1, 3, 16, 14 becomes 14, 16, 3, 1.
    return {"14", "16", "3", "1", "4", "2", "15", "13", "9", "11", "6", "8", "7", "5", "10", "12"};
}

QStringList ToQStringList(const std::vector<std::string>& Lines)
{
    QStringList List;
    for (const std::string& Line : Lines)
        List.append(QString::fromStdString(Line));
    return List;
}

QStringList LinesOf(const TStrings& Lines)
{
    return ToQStringList(Lines.ToVector());
}

QString WidgetText(const std::vector<std::string>& Lines)
{
    QString Text;
    for (const std::string& Line : Lines)
        Text += QString::fromStdString(Line) + QLatin1Char('\n');
    return Text;
}

} // namespace Framework

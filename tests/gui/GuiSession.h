#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ApplicationScope.h"
#include "framework/Strings.h"
#include "platform/qt/QtPlatform.h"

namespace Framework {

struct TShownMessage {
    std::string Text;
    std::string Caption;
    TMessageIcon Icon;
};

// The real Qt backend, except that message boxes are recorded instead of
// shown: a modal box would stop the test until someone clicks it.
class TCapturingPlatform final : public TQtPlatform {
public:
    using TQtPlatform::TQtPlatform;

    void ShowMessageBox(std::string_view Text, std::string_view Caption, TMessageIcon Icon) override;

    // While set, boxes go to the real, modal implementation.
    void SetShowRealBoxes(bool Value) { FShowRealBoxes = Value; }
    std::vector<TShownMessage> TakeMessages();
    // Runs while a box would be up, to see what the window shows meanwhile.
    std::function<void()> WhileShown;

private:
    std::vector<TShownMessage> FMessages;
    bool FShowRealBoxes = false;
};

// The program as its start-up brings it up, up to the point where it would
// run the event loop: the application object, Form1 created and shown. The
// test drives the events itself. The widgets are found the way a user finds
// them: the window titled "Form1", its button, its left and right text box.
class TGuiSession {
public:
    explicit TGuiSession(TCapturingPlatform& Platform);
    TGuiSession(const TGuiSession&) = delete;
    TGuiSession& operator=(const TGuiSession&) = delete;

    TApplication& App() { return FScope.App(); }

    QWidget* Window() const { return FWindow; }
    QPushButton* Button() const { return FButton; }
    QPlainTextEdit* LeftMemo() const { return FLeftMemo; }
    QPlainTextEdit* RightMemo() const { return FRightMemo; }
    // Every widget was found.
    bool Complete() const { return FWindow && FButton && FLeftMemo && FRightMemo; }

    void Click() const { QTest::mouseClick(FButton, Qt::LeftButton); }

private:
    void FindWidgets();

    TApplicationScope FScope;
    QWidget* FWindow = nullptr;
    QPushButton* FButton = nullptr;
    QPlainTextEdit* FLeftMemo = nullptr;
    QPlainTextEdit* FRightMemo = nullptr;
};

// What the in-process GUI tests share: a fresh session before each test
// function, and after it the session gone and no error box left shown (a
// test class that expects boxes takes them itself first).
class TGuiSessionTest : public QObject {
    Q_OBJECT

public:
    explicit TGuiSessionTest(TCapturingPlatform& Platform) : FPlatform(Platform) {}

protected slots:
    void init();
    void cleanup();

protected:
    TCapturingPlatform& FPlatform;
    std::optional<TGuiSession> FSession;
};

// The lines the button lists, as a memo's line list holds them.
std::vector<std::string> TableLines();
std::vector<std::string> MirrorLines();
// QStringList, because Qt Test shows where two of them differ.
QStringList ToQStringList(const std::vector<std::string>& Lines);
QStringList LinesOf(const TStrings& Lines);
// The same lines as the text box shows them: each followed by a line break.
QString WidgetText(const std::vector<std::string>& Lines);

// A Qt Test main: the platform comes first, as in the program, because it
// owns the QApplication every test needs.
template <class TTest>
int RunGuiTest(int Argc, char** Argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TCapturingPlatform Platform(Argc, Argv);
    TTest Test(Platform);
    return QTest::qExec(&Test, Argc, Argv);
}

} // namespace Framework

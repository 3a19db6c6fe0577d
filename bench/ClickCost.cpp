// Clicks Button1 in-process (Qt's offscreen platform), either in the real
// form brought up through the framework or in the plain Qt window.
//
//   click_cost [--plain] [--changing] cost CLICKS
//       Clicks a few times to warm up, then CLICKS times with only the clicks
//       collected by callgrind (run it under valgrind --tool=callgrind
//       --collect-atstart=no --instr-atstart=no).
//   click_cost [--plain] [--changing] memory
//       Prints the resident set size after 10, 1,000 and 10,000 clicks.
//
// With --changing the boxes are put back to their first lines before each
// click (outside what callgrind collects), so that every click changes
// their text; otherwise a click lists again what the boxes already show.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "PlainForm.h"
#include "forms/Unit1.h"
#include "mirror/MirrorRows.h"
#include "framework/ApplicationScope.h"
#include "platform/qt/QtPlatform.h"

using namespace Framework;

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

constexpr int WarmUpClicks = 3;

struct TOptions {
    bool Plain = false;
    bool Memory = false;
    bool Changing = false;
    int Clicks = 0;
};

std::optional<TOptions> ParseOptions(int Argc, char** Argv)
{
    TOptions Options;
    int I = 1;
    for (; I < Argc && std::string_view(Argv[I]).starts_with("--"); ++I) {
        std::string_view Flag = Argv[I];
        if (Flag == "--plain")
            Options.Plain = true;
        else if (Flag == "--changing")
            Options.Changing = true;
        else
            return std::nullopt;
    }
    std::string_view Mode = I < Argc ? Argv[I] : "";
    if (Mode == "memory" && I + 1 == Argc) {
        Options.Memory = true;
        return Options;
    }
    if (Mode != "cost" || I + 2 != Argc)
        return std::nullopt;
    Options.Clicks = std::atoi(Argv[I + 1]);
    if (Options.Clicks <= 0)
        return std::nullopt;
    return Options;
}

long ResidentKiB()
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.starts_with("VmRSS:"))
            return std::atol(Line.c_str() + 6);
    return -1;
}

QString Expected(const TTable& Table)
{
    QStringList Lines;
    for (std::int32_t Value : Table)
        Lines << QString::number(Value);
    return Lines.join(QLatin1Char('\n'));
}

// The window as the user sees it, whichever code built it.
struct TWindowParts {
    QPushButton* Button = nullptr;
    QPlainTextEdit* Left = nullptr;
    QPlainTextEdit* Right = nullptr;
};

std::optional<TWindowParts> FindWindowParts()
{
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (Window->windowTitle() != QLatin1String("Form1") || !Window->isVisible())
            continue;
        auto Memos = Window->findChildren<QPlainTextEdit*>();
        auto* Button = Window->findChild<QPushButton*>();
        if (!Button || Memos.size() != 2)
            return std::nullopt;
        std::sort(Memos.begin(), Memos.end(), [](auto* A, auto* B) { return A->x() < B->x(); });
        return TWindowParts{Button, Memos[0], Memos[1]};
    }
    return std::nullopt;
}

void Click(const TWindowParts& Parts)
{
    Parts.Button->click();
    QCoreApplication::processEvents();
}

void ShowFirstLines(const TWindowParts& Parts)
{
    Parts.Left->setPlainText(QStringLiteral("Memo1"));
    Parts.Right->setPlainText(QStringLiteral("Memo2"));
    QCoreApplication::processEvents();
}

int Run(const TOptions& Options)
{
    QCoreApplication::processEvents();
    auto Parts = FindWindowParts();
    if (!Parts) {
        std::fprintf(stderr, "click_cost: no window Form1 with a button and two text boxes\n");
        return 1;
    }

    if (Options.Memory) {
        std::printf("rss_kib_before %ld\n", ResidentKiB());
        int Done = 0;
        for (int Checkpoint : {10, 1000, 10000}) {
            for (; Done < Checkpoint; ++Done) {
                if (Options.Changing)
                    ShowFirstLines(*Parts);
                Click(*Parts);
            }
            std::printf("rss_kib_after %d %ld\n", Checkpoint, ResidentKiB());
        }
    } else {
        for (int I = 0; I < WarmUpClicks; ++I)
            Click(*Parts);
        CALLGRIND_START_INSTRUMENTATION;
        for (int I = 0; I < Options.Clicks; ++I) {
            if (Options.Changing)
                ShowFirstLines(*Parts);
            CALLGRIND_TOGGLE_COLLECT;
            Click(*Parts);
            CALLGRIND_TOGGLE_COLLECT;
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    }

    // A benchmark of clicks that did nothing would measure nothing.
    TTable Mirrored;
    MirrorRows(SampleTable, Mirrored);
    if (Parts->Left->toPlainText().trimmed() != Expected(SampleTable) ||
        Parts->Right->toPlainText().trimmed() != Expected(Mirrored)) {
        std::fprintf(stderr, "click_cost: the boxes do not show the table and its mirror\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int Argc, char** Argv)
{
    auto Options = ParseOptions(Argc, Argv);
    if (!Options) {
        std::fprintf(stderr, "usage: click_cost [--plain] [--changing] cost CLICKS | memory\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    if (Options->Plain) {
        QApplication App(Argc, Argv);
        TPlainForm Form;
        Form.show();
        return Run(*Options);
    }

    // Brought up as the program's start-up and WinMain do, without entering
    // the event loop.
    TQtPlatform Platform(Argc, Argv);
    TApplicationScope Scope(Platform);
    try {
        Scope.App().Initialize();
        Scope.App().CreateForm(Form1);
        Form1->Show();
        return Run(*Options);
    } catch (const Exception& E) {
        std::fprintf(stderr, "click_cost: %s\n", E.Message().c_str());
        return 1;
    }
}

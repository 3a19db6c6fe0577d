// Pastes long text into the left box, through the clipboard as a user does,
// and times it until the box has laid the text out and painted it: the real
// form brought up through the framework, side by side with the same paste
// into a plain Qt box (the window of plain_qt_window). Qt's offscreen
// platform, one process for both.
//
// Shapes: one line without spaces, one line of short words, many lines of
// 80 characters, and one line of words just short of the length at which the
// memo stops looking for word boundaries (its costliest text). The plain box
// lays a line without spaces out in time that grows with the square of its
// length, so it gets only the smallest size of that shape.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "PlainForm.h"
#include "forms/Unit1.h"
#include "platform/Application.h"
#include "platform/qt/QtPlatform.h"

using namespace Framework;

namespace {

enum class TShape { NoSpaces, Words, Lines, LongWords };

struct TShapeInfo {
    TShape Shape;
    const char* Name;
};

constexpr TShapeInfo Shapes[] = {
    {TShape::NoSpaces, "no_spaces"},
    {TShape::Words, "words"},
    {TShape::Lines, "lines"},
    {TShape::LongWords, "999_char_words"},
};

QString MakeText(TShape Shape, qsizetype Size)
{
    QString Text(Size, QLatin1Char('x'));
    auto Every = [&](qsizetype Step, QChar Separator) {
        for (qsizetype I = Step - 1; I < Size; I += Step)
            Text[I] = Separator;
    };
    switch (Shape) {
    case TShape::NoSpaces:
        break;
    case TShape::Words:
        Every(8, QLatin1Char(' '));
        break;
    case TShape::Lines:
        Every(81, QLatin1Char('\n'));
        break;
    case TShape::LongWords:
        Every(1000, QLatin1Char(' '));
        break;
    }
    return Text;
}

QPlainTextEdit* LeftBox(QWidget& Window)
{
    auto Boxes = Window.findChildren<QPlainTextEdit*>();
    auto Left = std::min_element(Boxes.begin(), Boxes.end(), [](auto* A, auto* B) { return A->x() < B->x(); });
    return Left == Boxes.end() ? nullptr : *Left;
}

void Paste(benchmark::State& State, QPlainTextEdit* Box, TShape Shape, qsizetype Size)
{
    const QString Text = MakeText(Shape, Size);
    for (auto _ : State) {
        // Emptying the box can cost as much as the paste; neither clock counts it.
        State.PauseTiming();
        Box->clear();
        Box->setFocus();
        QApplication::clipboard()->setText(Text);
        QCoreApplication::processEvents();
        State.ResumeTiming();

        QElapsedTimer Timer;
        Timer.start();
        Box->paste();
        Box->repaint();
        QCoreApplication::processEvents();
        State.SetIterationTime(static_cast<double>(Timer.nsecsElapsed()) / 1e9);

        if (Box->document()->characterCount() != Size + 1) {
            State.SkipWithError("the box does not hold the pasted text");
            break;
        }
    }
    State.counters["blocks"] = Box->document()->blockCount();
}

struct TBox {
    const char* Name;
    QPlainTextEdit* Widget;
};

// Each paste into one box, then the same into the other, so that neither
// always runs on memory the other has just warmed.
void Register(std::initializer_list<TBox> Boxes)
{
    for (const TShapeInfo& Info : Shapes) {
        for (qsizetype Size : {200'000, 2'000'000, 5'000'000}) {
            for (const TBox& Box : Boxes) {
                bool Quadratic = Info.Shape == TShape::NoSpaces && std::string_view(Box.Name) == "plain_qt";
                if (Quadratic && Size > 200'000)
                    continue;
                std::string Name = std::string("Paste/") + Box.Name + "/" + Info.Name + "/" + std::to_string(Size);
                benchmark::RegisterBenchmark(Name.c_str(), Paste, Box.Widget, Info.Shape, Size)
                    ->UseManualTime()
                    ->Iterations(Size > 200'000 ? 1 : 3)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

} // namespace

int main(int Argc, char** Argv)
{
    benchmark::Initialize(&Argc, Argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    TQtPlatform Platform(Argc, Argv);
    TApplication App(Platform);
    Application = &App;
    int Result = 1;
    try {
        App.Initialize();
        App.CreateForm(Form1);
        Form1->Show();
        TPlainForm Plain;
        Plain.show();
        QCoreApplication::processEvents();

        QWidget* Window = nullptr;
        for (QWidget* Candidate : QApplication::topLevelWidgets())
            if (Candidate != &Plain && Candidate->windowTitle() == QLatin1String("Form1"))
                Window = Candidate;
        QPlainTextEdit* Memo = Window ? LeftBox(*Window) : nullptr;
        if (!Memo) {
            std::fprintf(stderr, "paste_cost: no window Form1 with a text box\n");
            return 1;
        }
        Register({{"rowmirror", Memo}, {"plain_qt", Plain.Memo1}});
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        Result = 0;
    } catch (const Exception& E) {
        std::fprintf(stderr, "paste_cost: %s\n", E.Message().c_str());
    }
    Application = nullptr;
    return Result;
}

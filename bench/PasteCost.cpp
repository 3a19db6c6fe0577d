// Pastes long text into the left box, through the clipboard as a user does,
// and times it until the box has laid the text out and painted it: the real
// form brought up through the framework, side by side with the same paste
// into a plain Qt box (the window of plain_qt_window). Qt's offscreen
// platform, one process for both.
//
// Shapes: one line without spaces, one line of short words, many lines of
// 80 characters, and one line of words just short of the length at which the
// memo stops looking for word boundaries (its costliest text); and one line
// of Thai, whose words are not separated by spaces: only a dictionary finds
// where it may break, and that is the costliest search for break
// opportunities. Thai comes in sizes that double, so that the times show
// whether the cost grows with the length or faster. The plain box lays a
// line without spaces out in time that grows with the square of its length,
// so it gets only the smallest size of that shape.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "PlainForm.h"
#include "forms/Unit1.h"
#include "framework/ApplicationScope.h"
#include "platform/qt/QtPlatform.h"

using namespace Framework;

namespace {

enum class TShape { NoSpaces, Words, Lines, LongWords, Thai };

struct TShapeInfo {
    TShape Shape;
    const char* Name;
    std::initializer_list<qsizetype> Sizes;
};

constexpr std::initializer_list<qsizetype> LatinSizes = {200'000, 2'000'000, 5'000'000};

const TShapeInfo Shapes[] = {
    {TShape::NoSpaces, "no_spaces", LatinSizes},
    {TShape::Words, "words", LatinSizes},
    {TShape::Lines, "lines", LatinSizes},
    {TShape::LongWords, "999_char_words", LatinSizes},
    {TShape::Thai, "thai", {125'000, 250'000, 500'000, 1'000'000}},
};

// Common words, run together as Thai is written.
QString ThaiText(qsizetype Size)
{
    const char16_t* const Words[] = {u"ภาษาไทย", u"สวัสดี", u"ประเทศ", u"คอมพิวเตอร์", u"โปรแกรม", u"หน้าต่าง",
        u"ข้อความ", u"ตัวเลข", u"แถว", u"กระจก", u"ปุ่ม", u"กด", u"แสดง", u"ผล", u"ของ", u"ตาราง", u"และ", u"ใน"};
    QString Text;
    Text.reserve(Size + 16);
    for (std::size_t N = 0; Text.size() < Size; ++N)
        Text += QString::fromUtf16(Words[(N * 7 + N / 5) % std::size(Words)]);
    Text.truncate(Size);
    return Text;
}

QString MakeText(TShape Shape, qsizetype Size)
{
    if (Shape == TShape::Thai)
        return ThaiText(Size);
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
    case TShape::Thai:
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
        for (qsizetype Size : Info.Sizes) {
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
    TApplicationScope Scope(Platform);
    int Result = 1;
    try {
        Scope.App().Initialize();
        Scope.App().CreateForm(Form1);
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
        // Qt loads the Thai dictionary and finds a font for Thai when it
        // first lays out Thai text: the box that happened to go first would
        // pay for both.
        for (QPlainTextEdit* Box : {Memo, Plain.Memo1}) {
            Box->setPlainText(ThaiText(2000));
            Box->repaint();
            QCoreApplication::processEvents();
            Box->clear();
        }
        Register({{"rowmirror", Memo}, {"plain_qt", Plain.Memo1}});
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        Result = 0;
    } catch (const Exception& E) {
        std::fprintf(stderr, "paste_cost: %s\n", E.Message().c_str());
    }
    return Result;
}

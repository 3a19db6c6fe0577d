// A handler that reads each line of a memo of 10,000 lines one by one,
// beside a handler that reads the memo's text once: the first should cost
// about what the second does, since the lines are read from the box once
// and kept until its text changes. Before each handler the box's text is
// set anew (not timed), so that each one starts from a box it has not read.
// Runs on the program's backend: Qt (offscreen unless QT_QPA_PLATFORM says
// otherwise) on Linux, Win32 on Windows. Prints the medians over the turns,
// taken in alternation, and their ratio.
//   Usage: lines_cost [TURNS]   (default 15)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/ApplicationScope.h"
#include "framework/Form.h"
#include "framework/Memo.h"

#if defined(_WIN32)
#include "platform/win32/Win32Platform.h"
#else
#include <QByteArray>
#include <QtGlobal>

#include "platform/qt/QtPlatform.h"
#endif

using namespace Framework;

namespace {

constexpr int LineCount = 10'000;

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

double TimedMs(const std::function<void()>& Work)
{
    const auto Start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
}

int Run(INativePlatform& Platform, int Turns)
{
    TApplicationScope Scope(Platform);
    TApplication& App = Scope.App();
    TForm& Form = App.InsertComponent(std::make_unique<TForm>(&App));
    TMemo& Memo = Form.InsertComponent(std::make_unique<TMemo>(&Form));
    Memo.SetParent(&Form);
    Memo.SetBounds({8, 8, 185, 321});
    Form.Show();

    std::string Text;
    for (int I = 0; I < LineCount; ++I)
        Text += "line " + std::to_string(I) + "\r\n";
    TStrings& Lines = Memo.Lines();
    int Changes = 0;
    // The last line differs from turn to turn, so the box's text changes.
    auto NewText = [&] { Lines.SetText(Text + std::to_string(++Changes)); };

    std::vector<double> EachLine;
    std::vector<double> WholeText;
    bool Wrong = false;
    for (int Turn = 0; Turn < Turns; ++Turn) {
        NewText();
        EachLine.push_back(TimedMs([&] {
            App.Dispatch([&] {
                std::size_t Size = 0;
                for (int I = 0; I < Lines.Count(); ++I)
                    Size += Lines[I].size() + 2;
                Wrong |= Size != Text.size() + std::to_string(Changes).size() + 2;
            });
        }));
        NewText();
        WholeText.push_back(TimedMs([&] {
            App.Dispatch([&] { Wrong |= Lines.Text().size() != Text.size() + std::to_string(Changes).size(); });
        }));
    }
    if (Wrong) {
        std::fprintf(stderr, "lines_cost: the lines read are not the text set\n");
        return 1;
    }
    const double Each = Median(EachLine);
    const double Whole = Median(WholeText);
    std::printf("each_line_ms %.3f\ntext_ms %.3f\nratio %.2f\n", Each, Whole, Each / Whole);
    return 0;
}

} // namespace

int main(int Argc, char** Argv)
{
    const int Turns = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 15;
#if defined(_WIN32)
    TWin32Platform Platform;
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int QtArgc = 1;
    TQtPlatform Platform(QtArgc, Argv);
#endif
    try {
        return Run(Platform, Turns);
    } catch (const Exception& E) {
        std::fprintf(stderr, "lines_cost: %s\n", E.Message().c_str());
        return 1;
    }
}

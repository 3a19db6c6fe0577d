// The costs of a memo's lines, each beside the work it stands for. Runs on
// the program's backend: Qt (offscreen unless QT_QPA_PLATFORM says
// otherwise) on Linux, Win32 on Windows. Prints medians over the turns,
// the cases of each part taken in alternation.
//
// Reading: a handler that reads each line of a memo of 10,000 lines one by
// one, beside a handler that reads the memo's text once: the first should
// cost about what the second does, since the lines are read from the box
// once and kept until its text changes. Before each handler the box's text
// is set anew as the user would paste it (not timed), so that each one
// starts from a box it has not read.
//
// Adding: 1,000 and 3,000 lines added one by one outside any handler, each
// reaching the box at once, to an empty memo: the cost should grow with
// the number of lines, not with its square.
//
// A click after a paste: 16 MB of short lines put into the box as the user
// pastes them, then a handler that lists 16 lines in their place, beside
// the same 16 lines set into a plain box of the toolkit holding the same
// 16 MB, as the plain program's click does; each timed until the events it
// leaves are processed.
//   Usage: lines_cost [TURNS [PASTE_TURNS]]   (default 15 and 5)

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
#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"
#else
#include <QApplication>
#include <QByteArray>
#include <QPlainTextEdit>
#include <QtGlobal>

#include "platform/qt/QtPlatform.h"
#endif

using namespace Framework;

namespace {

constexpr int LineCount = 10'000;
constexpr std::size_t PasteSize = 16'000'000;

#if defined(_WIN32)
void ProcessEvents()
{
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

// A box as the plain Win32 program makes it (bench/PlainWin32Window.c), and
// the memo's own, found by the form's caption.
class TBoxes {
public:
    TBoxes()
        : FPlain(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL
                                     | ES_WANTRETURN,
                                 0, 0, 185, 321, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr))
    {
        SendMessageW(FPlain, EM_SETLIMITTEXT, 0, 0);
    }
    ~TBoxes() { DestroyWindow(FPlain); }
    TBoxes(const TBoxes&) = delete;
    TBoxes& operator=(const TBoxes&) = delete;

    // What the user pastes into both, with the line breaks of the toolkit.
    void Paste(const std::string& Text, bool IntoPlain)
    {
        const std::wstring Wide = ToWide(Text);
        SendMessageW(Memo(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide.c_str()));
        if (IntoPlain)
            SendMessageW(FPlain, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide.c_str()));
        ProcessEvents();
    }
    void SetPlain(const std::string& Text)
    {
        SetWindowTextW(FPlain, ToWide(Text).c_str());
    }
    bool Found() const { return Memo() != nullptr; }

private:
    static HWND Memo() { return FindWindowExW(FindWindowW(nullptr, L"LinesCost"), nullptr, L"Edit", nullptr); }

    HWND FPlain;
};
#else
void ProcessEvents()
{
    QCoreApplication::processEvents();
}

// A box as the plain Qt program makes it (bench/PlainForm.cpp), and the
// memo's own, the other text box of the process.
class TBoxes {
public:
    TBoxes()
    {
        FPlain.resize(185, 321);
        FPlain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        FPlain.show();
    }

    void Paste(const std::string& Text, bool IntoPlain)
    {
        const QString Qt = QString::fromStdString(Text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        Memo()->setPlainText(Qt);
        if (IntoPlain)
            FPlain.setPlainText(Qt);
        ProcessEvents();
    }
    void SetPlain(const std::string& Text)
    {
        FPlain.setPlainText(QString::fromStdString(Text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }
    bool Found() const { return Memo() != nullptr; }

private:
    QPlainTextEdit* Memo() const
    {
        for (QWidget* Widget : QApplication::allWidgets())
            if (auto* Box = qobject_cast<QPlainTextEdit*>(Widget); Box && Box != &FPlain)
                return Box;
        return nullptr;
    }

    QPlainTextEdit FPlain;
};
#endif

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

struct TFigures {
    double Each = 0;
    double Whole = 0;
    double Adds1000 = 0;
    double Adds3000 = 0;
    double Click = 0;
    double PlainClick = 0;
};

bool ReadingCosts(TApplication& App, TStrings& Lines, TBoxes& Boxes, int Turns, TFigures& Figures)
{
    std::string Text;
    for (int I = 0; I < LineCount; ++I)
        Text += "line " + std::to_string(I) + "\r\n";
    int Changes = 0;
    // The last line differs from turn to turn, so the box's text changes.
    auto NewText = [&] { Boxes.Paste(Text + std::to_string(++Changes), false); };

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
    Figures.Each = Median(EachLine);
    Figures.Whole = Median(WholeText);
    return !Wrong;
}

bool AddingCosts(TStrings& Lines, int Turns, TFigures& Figures)
{
    std::vector<double> Times[2];
    bool Wrong = false;
    for (int Turn = 0; Turn < Turns; ++Turn) {
        for (int Case = 0; Case < 2; ++Case) {
            const int Count = Case == 0 ? 1000 : 3000;
            Lines.Clear();
            Times[Case].push_back(TimedMs([&] {
                for (int I = 0; I < Count; ++I)
                    Lines.Add("line " + std::to_string(I));
            }));
            Wrong |= Lines.Count() != Count;
        }
    }
    Figures.Adds1000 = Median(Times[0]);
    Figures.Adds3000 = Median(Times[1]);
    return !Wrong;
}

bool ClickAfterPasteCosts(TApplication& App, TStrings& Lines, TBoxes& Boxes, int Turns, TFigures& Figures)
{
    std::string Pasted;
    Pasted.reserve(PasteSize + 32);
    for (int I = 0; Pasted.size() < PasteSize; ++I)
        Pasted += "short line " + std::to_string(I % 10000) + "\r\n";
    const int Listed[] = {1, 3, 16, 14, 13, 15, 2, 4, 8, 6, 11, 9, 12, 10, 5, 7};
    std::string Listing;
    for (int Value : Listed)
        Listing += std::to_string(Value) + "\r\n";

    std::vector<double> Ours;
    std::vector<double> Plain;
    bool Wrong = false;
    for (int Turn = 0; Turn < Turns; ++Turn) {
        Boxes.Paste(Pasted, true);
        auto Click = [&] {
            Ours.push_back(TimedMs([&] {
                App.Dispatch([&] {
                    Lines.Clear();
                    for (int Value : Listed)
                        Lines.Add(std::to_string(Value));
                });
                ProcessEvents();
            }));
        };
        auto PlainClick = [&] {
            Plain.push_back(TimedMs([&] {
                Boxes.SetPlain(Listing);
                ProcessEvents();
            }));
        };
        // Neither always runs on memory the other has just warmed.
        if (Turn % 2) {
            Click();
            PlainClick();
        } else {
            PlainClick();
            Click();
        }
        Wrong |= Lines.Text() != Listing;
    }
    Figures.Click = Median(Ours);
    Figures.PlainClick = Median(Plain);
    return !Wrong;
}

int Run(INativePlatform& Platform, int Turns, int PasteTurns)
{
    TApplicationScope Scope(Platform);
    TApplication& App = Scope.App();
    TForm& Form = App.InsertComponent(std::make_unique<TForm>(&App));
    Form.SetCaption("LinesCost");
    TMemo& Memo = Form.InsertComponent(std::make_unique<TMemo>(&Form));
    Memo.SetParent(&Form);
    Memo.SetBounds({8, 8, 185, 321});
    Form.Show();

    TStrings& Lines = Memo.Lines();
    TBoxes Boxes;
    TFigures Figures;
    const char* Failed = nullptr;
    if (!Boxes.Found())
        Failed = "the memo's box is not found";
    else if (!ReadingCosts(App, Lines, Boxes, Turns, Figures))
        Failed = "the lines read are not the text";
    else if (!AddingCosts(Lines, Turns, Figures))
        Failed = "the lines added are not there";
    else if (!ClickAfterPasteCosts(App, Lines, Boxes, PasteTurns, Figures))
        Failed = "the lines listed are not there";
    if (Failed) {
        std::fprintf(stderr, "lines_cost: %s\n", Failed);
        return 1;
    }
    std::printf("each_line_ms %.3f\ntext_ms %.3f\nratio %.2f\n", Figures.Each, Figures.Whole,
                Figures.Each / Figures.Whole);
    std::printf("add_1000_ms %.3f\nadd_3000_ms %.3f\nadd_ratio %.2f\n", Figures.Adds1000, Figures.Adds3000,
                Figures.Adds3000 / Figures.Adds1000);
    std::printf("click_after_paste_ms %.3f\nplain_click_after_paste_ms %.3f\nclick_ratio %.2f\n", Figures.Click,
                Figures.PlainClick, Figures.Click / Figures.PlainClick);
    return 0;
}

} // namespace

int main(int Argc, char** Argv)
{
    const int Turns = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 15;
    const int PasteTurns = Argc > 2 ? std::max(1, std::atoi(Argv[2])) : 5;
#if defined(_WIN32)
    TWin32Platform Platform;
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int QtArgc = 1;
    TQtPlatform Platform(QtArgc, Argv);
#endif
    try {
        return Run(Platform, Turns, PasteTurns);
    } catch (const Exception& E) {
        std::fprintf(stderr, "lines_cost: %s\n", E.Message().c_str());
        return 1;
    }
}

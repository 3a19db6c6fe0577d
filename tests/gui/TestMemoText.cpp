// The Qt memo's side of the seam's text calls: what TextLength counts is
// what Text reads (tests/support/MemoTextLengths.h, which the Win32
// backend's test runs too).

#include <QTest>

#include <memory>

#include "GuiSession.h"
#include "MemoTextLengths.h"

using namespace Framework;

class TestMemoText : public QObject {
    Q_OBJECT

public:
    explicit TestMemoText(TCapturingPlatform& Platform) : FPlatform(Platform) {}

private slots:
    void TextLengthCountsWhatTextReads();

private:
    TCapturingPlatform& FPlatform;
};

void TestMemoText::TextLengthCountsWhatTextReads()
{
    std::unique_ptr<INativeWindow> Window = FPlatform.CreateFormWindow({});
    std::unique_ptr<INativeMemo> Memo = FPlatform.CreateMemo(*Window, TMemoStyle{});
    CheckTextLengths(*Memo, [](bool Held, const std::string& What) { QVERIFY2(Held, What.c_str()); });
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestMemoText>(Argc, Argv);
}

#include "TestMemoText.moc"

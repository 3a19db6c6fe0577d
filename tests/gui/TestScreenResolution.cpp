// The main form at the resolution this run's environment gives Qt
// (QT_FONT_DPI, with or without QT_ENABLE_HIGHDPI_SCALING; see
// CMakeLists.txt). The resolution the platform reports is the one Qt lays
// text out at, and whatever it is, every control lies inside the client
// area with the margins drawn, and its text fits it.

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include <optional>

#include "Form1Geometry.h"
#include "GuiSession.h"
#include "forms/Unit1.h"

using namespace Framework;

class TestScreenResolution : public TGuiSessionTest {
    Q_OBJECT

public:
    using TGuiSessionTest::TGuiSessionTest;

private slots:
    void ReportsTheResolutionTextIsLaidOutAt();
    void EveryControlFitsTheWindow();
    void TextFitsItsControls();
};

void TestScreenResolution::ReportsTheResolutionTextIsLaidOutAt()
{
    // 72 points are an inch.
    QFont Inch(QStringLiteral("DejaVu Sans"));
    Inch.setPointSize(72);
    QCOMPARE(QFontInfo(Inch).pixelSize(), FPlatform.ScreenPixelsPerInch());
    QCOMPARE(Form1->CurrentPixelsPerInch(), FPlatform.ScreenPixelsPerInch());
    // What the form was designed at stays as its definition says.
    QCOMPARE(Form1->PixelsPerInch(), 96);
    QCOMPARE(Form1->TextHeight(), 13);
}

void TestScreenResolution::EveryControlFitsTheWindow()
{
    // As drawn, the client area is the form's outer size less the frame.
    QWidget& Window = *FSession->Window();
    const QSize Client = Window.size();
    const QSize Drawn(Form1Geometry::Form1.Width - (Window.frameGeometry().width() - Client.width()),
                      Form1Geometry::Form1.Height - (Window.frameGeometry().height() - Client.height()));
    const double Across = Client.width() / double(Drawn.width()), Down = Client.height() / double(Drawn.height());
    struct TDrawn {
        QWidget* Widget;
        QRect Rect;
    };
    using Form1Geometry::As;
    const TDrawn Controls[] = {{FSession->Button(), As<QRect>(Form1Geometry::Button1)},
                               {FSession->LeftMemo(), As<QRect>(Form1Geometry::Memo1)},
                               {FSession->RightMemo(), As<QRect>(Form1Geometry::Memo2)}};
    for (const TDrawn& Control : Controls) {
        const QRect Now = Control.Widget->geometry();
        QVERIFY2(QRect(QPoint(0, 0), Client).contains(Now), qPrintable(Control.Widget->accessibleName()));
        // The margin to the right and bottom edges scales with the rest.
        QVERIFY(qAbs(Client.width() - Now.right() - (Drawn.width() - Control.Rect.right()) * Across) <= 2);
        QVERIFY(qAbs(Client.height() - Now.bottom() - (Drawn.height() - Control.Rect.bottom()) * Down) <= 2);
    }
}

void TestScreenResolution::TextFitsItsControls()
{
    QPushButton& Button = *FSession->Button();
    QFontMetrics Metrics(Button.font());
    QVERIFY(Metrics.horizontalAdvance(Button.text()) < Button.width());
    QVERIFY(Metrics.height() < Button.height());

    // Sixteen lines of the listing fit a box without scrolling.
    FSession->Click();
    for (QPlainTextEdit* Box : {FSession->LeftMemo(), FSession->RightMemo()}) {
        QCOMPARE(Box->blockCount(), 17);
        QCOMPARE(Box->verticalScrollBar()->maximum(), 0);
    }
}

int main(int Argc, char** Argv)
{
    return RunGuiTest<TestScreenResolution>(Argc, Argv);
}

#include "TestScreenResolution.moc"

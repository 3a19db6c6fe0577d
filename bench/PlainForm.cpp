/*
 * Builds a window of one button and two text boxes straight on Qt; a click mirrors the sample
 * table and lists both tables, one number a line.
 */
#include "PlainForm.h"

#include <QString>

#include "mirror/MirrorRows.h"

namespace {

QPlainTextEdit* MakeMemo(QWidget* Parent, const QRect& Bounds, const QString& Line)
{
    auto* Memo = new QPlainTextEdit(Parent);
    Memo->setGeometry(Bounds);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setPlainText(Line);
    return Memo;
}

QString Listing(const TTable& Table)
{
    // The last value ends with a newline too, so the box closes on an empty line; ClickCost trims
    // it before comparing.
    QString Text;
    for (std::int32_t Value : Table) {
        Text += QString::number(Value);
        Text += QLatin1Char('\n');
    }
    return Text;
}

} // namespace

TPlainForm::TPlainForm()
{
    // ClickCost and StartupTimer find the window by this title.
    setWindowTitle(QStringLiteral("Form1"));
    QFont Font(QStringLiteral("MS Sans Serif"));
    Font.setPixelSize(11);
    setFont(Font);
    resize(696, 480);
    move(192, 114);

    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setGeometry(256, 40, 75, 25);
    // ClickCost tells the boxes apart by x, 48 before 392.
    Memo1 = MakeMemo(this, {48, 96, 185, 321}, QStringLiteral("Memo1"));
    Memo2 = MakeMemo(this, {392, 96, 185, 313}, QStringLiteral("Memo2"));
    setTabOrder(Button1, Memo1);
    setTabOrder(Memo1, Memo2);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TPlainForm::Button1Click()
{
    TTable Mirrored;
    MirrorRows(SampleTable, Mirrored);
    Memo1->setPlainText(Listing(SampleTable));
    Memo2->setPlainText(Listing(Mirrored));
}

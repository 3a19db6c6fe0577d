#include "platform/qt/QtMemo.h"

#include "platform/qt/QtMemoWidget.h"

TQtMemo::TQtMemo(TQtEventHub& Hub, QWidget* Parent)
    : TQtControl(Hub, new TQtMemoWidget(Parent), QPalette::Base, QPalette::Text)
{
}

TQtMemo::~TQtMemo()
{
    FHub.Forget(*this);
}

std::string TQtMemo::Text() const
{
    return ToCrLf(FPending ? *FPending : FWidget->toPlainText());
}

int TQtMemo::LineCount() const
{
    const QString Text = FPending ? *FPending : FWidget->toPlainText();
    auto Breaks = static_cast<int>(Text.count(QLatin1Char('\n')));
    return Text.isEmpty() || Text.endsWith(QLatin1Char('\n')) ? Breaks : Breaks + 1;
}

QString& TQtMemo::Pending()
{
    if (!FPending) {
        FPending = FWidget->toPlainText();
        FHub.Defer(*this);
    }
    return *FPending;
}

void TQtMemo::SetText(std::string_view Text)
{
    // The old text is not needed, so it is not read back from the widget.
    if (!FPending)
        FHub.Defer(*this);
    FPending = ToQtLineBreaks(Text);
}

void TQtMemo::AppendLine(std::string_view Line)
{
    QString& Text = Pending();
    if (!Text.isEmpty() && !Text.endsWith(QLatin1Char('\n')))
        Text += QLatin1Char('\n');
    Text += ToQtLineBreaks(Line);
    Text += QLatin1Char('\n');
}

void TQtMemo::FlushUpdate()
{
    if (!FPending || !FWidget)
        return;
    QString Text = std::move(*FPending);
    FPending.reset();
    if (Text != FWidget->toPlainText())
        static_cast<TQtMemoWidget*>(FWidget.data())->SetPlainText(Text);
}

void TQtMemo::SetScrollBars(TScrollStyle ScrollBars)
{
    bool Vertical = ScrollBars == TScrollStyle::ssVertical || ScrollBars == TScrollStyle::ssBoth;
    bool Horizontal = ScrollBars == TScrollStyle::ssHorizontal || ScrollBars == TScrollStyle::ssBoth;
    FWidget->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FWidget->setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TQtMemo::SetWordWrap(bool WordWrap)
{
    FWidget->setLineWrapMode(WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TQtMemo::SetWantReturns(bool WantReturns)
{
    static_cast<TQtMemoWidget*>(FWidget.data())->WantReturns = WantReturns;
}

void TQtMemo::SetWantTabs(bool WantTabs)
{
    FWidget->setTabChangesFocus(!WantTabs);
}

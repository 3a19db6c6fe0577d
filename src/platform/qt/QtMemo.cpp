#include "platform/qt/QtMemo.h"

#include <QTextCursor>
#include <QTextDocument>

#include <limits>

#include "platform/qt/QtMemoWidget.h"

namespace Framework {

TQtMemo::TQtMemo(TEventHub& Hub, QWidget* Parent, const TMemoStyle& Style)
    : TQtControl(Hub, new TQtMemoWidget(Parent), TQtSurface::EditBox)
{
    SetStyle(Style);
}

TQtMemoWidget* TQtMemo::MemoWidget() const
{
    // The cast holds because the constructor passes a TQtMemoWidget to the base; callers check for
    // null before using the result.
    return static_cast<TQtMemoWidget*>(FWidget.data());
}

std::string TQtMemo::Text() const
{
    TQtCall Call;
    return FWidget ? ToStdString(FWidget->toPlainText()) : std::string();
}

// The document ends each block with a separator, the last too, where Text
// reads a line break between blocks. A line separator (U+2028) inside a
// block counts one unit here and reads as a line break of two: that text
// seems shorter than it is, and is set again rather than read.
std::size_t TQtMemo::TextLength() const
{
    if (!FWidget)
        return 0;
    const QTextDocument& Document = *FWidget->document();
    return static_cast<std::size_t>(Document.characterCount() - 1 + Document.blockCount() - 1);
}

void TQtMemo::SetText(std::string_view Text)
{
    TQtCall Call;
    if (FWidget)
        MemoWidget()->SetPlainText(ToQtLineBreaks(Text));
}

void TQtMemo::AppendText(std::string_view Text)
{
    TQtCall Call;
    if (!FWidget)
        return;
    // A cursor of its own, so the user's caret and selection stay put.
    QTextCursor End(FWidget->document());
    End.movePosition(QTextCursor::End);
    End.insertText(ToQtLineBreaks(Text));
}

// A box gone with its window shows no text, and never will again.
std::uint64_t TQtMemo::TextRevision() const
{
    TQtCall Call;
    return FWidget ? MemoWidget()->TextRevision() : std::numeric_limits<std::uint64_t>::max();
}

void TQtMemo::SetStyle(const TMemoStyle& Style)
{
    TQtCall Call;
    if (!FWidget)
        return;
    const bool Vertical = Style.ScrollBars == TScrollStyle::ssVertical || Style.ScrollBars == TScrollStyle::ssBoth;
    const bool Horizontal = Style.ScrollBars == TScrollStyle::ssHorizontal || Style.ScrollBars == TScrollStyle::ssBoth;
    FWidget->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FWidget->setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FWidget->setLineWrapMode(Style.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    MemoWidget()->WantReturns = Style.WantReturns;
    FWidget->setTabChangesFocus(!Style.WantTabs);
}

} // namespace Framework

#include "platform/qt/QtMemoWidget.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace Framework {

namespace {

// Qt breaks a line at a word boundary when it can and anywhere only when it
// cannot, but for every line it first measures the rest of the word: one
// line without a break opportunity takes time in the square of its length
// (200 KB took seconds, 2 MB minutes). Text holding a run longer than this
// is wrapped anywhere, which Qt does in linear time; a run this long could
// never fit one line of a box, so it is broken anywhere either way.
constexpr qsizetype LongestWordWrapped = 1000;

// Lines longer than this keep their shaped text between paints.
constexpr int LongLine = 10000;

// The finder's search for break opportunities costs more than linear time
// in the length of the text it is given when a dictionary finds them (Thai,
// Lao, Khmer, Burmese): a line of 500,000 Thai characters took seconds,
// while Qt's own layout of it stays linear, as it works through a line in
// items of a few thousand characters. The finder is given pieces of that
// order too. Each piece starts at the last break found in the one before,
// so no run is cut in two; a piece holding no break past its first
// character is a long run itself.
constexpr qsizetype FinderPiece = 4 * LongestWordWrapped;

bool LineHasLongWord(QStringView Line)
{
    if (Line.size() <= LongestWordWrapped)
        return false;
    qsizetype Start = 0;
    for (;;) {
        QStringView Piece = Line.sliced(Start, std::min(FinderPiece, Line.size() - Start));
        bool Last = Start + Piece.size() == Line.size();
        QTextBoundaryFinder Finder(QTextBoundaryFinder::Line, Piece.data(), Piece.size());
        qsizetype Previous = 0;
        for (qsizetype Next = Finder.toNextBoundary(); Next >= 0; Next = Finder.toNextBoundary()) {
            // The end of a piece is a break only at the end of the line.
            if (Next == Piece.size() && !Last)
                break;
            if (Next - Previous > LongestWordWrapped)
                return true;
            Previous = Next;
        }
        if (Last)
            return false;
        if (Piece.size() - Previous > LongestWordWrapped)
            return true;
        Start += Previous;
    }
}

// Line by line: finding the break opportunities costs more than the search
// for line breaks, and most lines are too short to need it.
bool HasLongWord(QStringView Text)
{
    while (Text.size() > LongestWordWrapped) {
        qsizetype End = Text.indexOf(QLatin1Char('\n'));
        if (End < 0)
            End = Text.size();
        if (LineHasLongWord(Text.first(End)))
            return true;
        Text = Text.sliced(std::min(End + 1, Text.size()));
    }
    return false;
}

} // namespace

TQtMemoWidget::TQtMemoWidget(QWidget* Parent) : QPlainTextEdit(Parent)
{
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Emitted before the document is laid out again, so the wrap mode
    // chosen here is the one the new text is laid out with.
    connect(document(), &QTextDocument::contentsChange, this, &TQtMemoWidget::ChooseWrapMode);
    connect(document(), &QTextDocument::contentsChange, this, &TQtMemoWidget::KeepLongLinesShaped);
    connect(document(), &QTextDocument::contentsChange, this, [this] { ++FTextRevision; });
}

// Switching the mode lays the whole text out again, so a new text that
// needs the other mode gets it before it arrives, over an empty box.
void TQtMemoWidget::SetPlainText(const QString& Text)
{
    bool Anywhere = HasLongWord(Text);
    if (Anywhere != (wordWrapMode() == QTextOption::WrapAnywhere)) {
        clear();
        SetWrapAnywhere(Anywhere);
    }
    TSearched Searched(*this, Anywhere);
    setPlainText(Text);
}

void TQtMemoWidget::insertFromMimeData(const QMimeData* Source)
{
    if (!Source->hasText() || wordWrapMode() == QTextOption::WrapAnywhere) {
        QPlainTextEdit::insertFromMimeData(Source);
        return;
    }
    bool Long = HasLongWord(Source->text());
    if (Long)
        SetWrapAnywhere(true);
    TSearched Searched(*this, Long);
    QPlainTextEdit::insertFromMimeData(Source);
}

// Qt's text box always takes Enter; a memo may pass it on instead.
void TQtMemoWidget::keyPressEvent(QKeyEvent* Event)
{
    bool IsReturn = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (IsReturn && !WantReturns) {
        Event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}

void TQtMemoWidget::SetWrapAnywhere(bool Anywhere)
{
    setWordWrapMode(Anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// Qt shapes a line of text again for every paint unless told to keep
// it: a line of megabytes would cost a second at each blink of the caret.
void TQtMemoWidget::KeepLongLinesShaped(int Position, int, int Added)
{
    QTextDocument* Document = document();
    QTextBlock Last = Document->findBlock(Position + Added);
    for (QTextBlock Block = Document->findBlock(Position); Block.isValid(); Block = Block.next()) {
        if (Block.length() > LongLine)
            Block.layout()->setCacheEnabled(true);
        if (Block == Last)
            break;
    }
}

// Catches every other change (typing, undo) before it is laid out,
// though the text is then laid out twice. A new text chooses afresh; an
// edit can only bring in a long run. One that edits such a run away keeps
// wrapping anywhere until the text is replaced, rather than scanning all
// of it on every key.
void TQtMemoWidget::ChooseWrapMode(int Position, int, int Added)
{
    QTextDocument* Document = document();
    bool Everything = Position == 0 && Added >= Document->characterCount() - 1;
    bool Anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
    bool Long = false;
    if (FInsertedHasLongWord) {
        // Text searched before it arrived can only make a long run where it
        // meets the text around it.
        Long = *FInsertedHasLongWord ||
               (!Everything && !Anywhere &&
                   (HasLongWordAround(Position, 0) || HasLongWordAround(Position + Added, 0)));
    } else {
        if (!Everything && Anywhere)
            return;
        Long = HasLongWordAround(Position, Added);
    }
    if (Long || Everything)
        SetWrapAnywhere(Long);
}

// Only a run that reaches into the given range can be new.
bool TQtMemoWidget::HasLongWordAround(int Position, int Length) const
{
    QTextDocument* Document = document();
    QTextBlock Last = Document->findBlock(Position + Length);
    for (QTextBlock Block = Document->findBlock(Position); Block.isValid(); Block = Block.next()) {
        QString Text = Block.text();
        qsizetype From = std::max<qsizetype>(0, Position - Block.position() - LongestWordWrapped);
        qsizetype To = std::min<qsizetype>(Text.size(), Position + Length - Block.position() + LongestWordWrapped);
        if (From < To && HasLongWord(QStringView(Text).sliced(From, To - From)))
            return true;
        if (Block == Last)
            break;
    }
    return false;
}

TQtMemoWidget::TSearched::TSearched(TQtMemoWidget& Widget, bool Long) : FWidget(Widget)
{
    FWidget.FInsertedHasLongWord = Long;
}

TQtMemoWidget::TSearched::~TSearched()
{
    FWidget.FInsertedHasLongWord.reset();
}

} // namespace Framework

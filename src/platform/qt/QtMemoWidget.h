#pragma once

#include <QPlainTextEdit>

#include <cstdint>
#include <optional>

namespace Framework {

// Qt's text box as a memo needs it: Enter may be passed on, and text of any
// shape is laid out in time linear in its length.
class TQtMemoWidget : public QPlainTextEdit {
public:
    explicit TQtMemoWidget(QWidget* Parent);

    bool WantReturns = true;

    // Counts every change of the document's text, whoever made it.
    std::uint64_t TextRevision() const { return FTextRevision; }

    // Replaces the text, wrapped as it needs from the start.
    void SetPlainText(const QString& Text);

protected:
    void insertFromMimeData(const QMimeData* Source) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void SetWrapAnywhere(bool Anywhere);
    void KeepLongLinesShaped(int Position, int Removed, int Added);
    void ChooseWrapMode(int Position, int Removed, int Added);
    bool HasLongWordAround(int Position, int Length) const;

    // While text already searched for long runs goes in: what was found.
    class TSearched {
    public:
        TSearched(TQtMemoWidget& Widget, bool Long);
        ~TSearched();
        TSearched(const TSearched&) = delete;
        TSearched& operator=(const TSearched&) = delete;

    private:
        TQtMemoWidget& FWidget;
    };
    std::optional<bool> FInsertedHasLongWord;
    std::uint64_t FTextRevision = 0;
};

} // namespace Framework

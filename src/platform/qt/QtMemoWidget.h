#pragma once

#include <QPlainTextEdit>

namespace Framework {

// Qt's text box as a memo needs it: Enter may be passed on, and text of any
// shape is laid out in time linear in its length.
class TQtMemoWidget : public QPlainTextEdit {
public:
    explicit TQtMemoWidget(QWidget* Parent);

    bool WantReturns = true;

    // Replaces the text, wrapped as it needs from the start.
    void SetPlainText(const QString& Text);

protected:
    void insertFromMimeData(const QMimeData* Source) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void SetWrapAnywhere(bool Anywhere);
    void KeepLongLinesShaped(int Position, int Removed, int Added);
    void ChooseWrapMode(int Position, int Removed, int Added);
};

} // namespace Framework

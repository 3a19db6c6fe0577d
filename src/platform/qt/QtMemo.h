#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <optional>

#include "platform/qt/QtControl.h"

// A multi-line box. Changes to its text are collected and reach the widget
// once per event: sixteen appends lay the text out once, not sixteen times.
class TQtMemo final : public TQtControl<INativeMemo, QPlainTextEdit>, private IQtDeferredUpdate {
public:
    TQtMemo(TQtEventHub& Hub, QWidget* Parent);
    ~TQtMemo() override;

    std::string Text() const override;
    int LineCount() const override;
    void SetText(std::string_view Text) override;
    void AppendLine(std::string_view Line) override;
    void SetScrollBars(TScrollStyle ScrollBars) override;
    void SetWordWrap(bool WordWrap) override;
    void SetWantReturns(bool WantReturns) override;
    void SetWantTabs(bool WantTabs) override;

private:
    void FlushUpdate() override;
    QString& Pending();

    std::optional<QString> FPending;
};

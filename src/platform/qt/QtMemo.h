/*
 * A memo control that forwards its calls to a TQtMemoWidget held by its base class.
 */
#pragma once

#include <QPlainTextEdit>

#include "platform/qt/QtControl.h"

namespace Framework {

class TQtMemoWidget;

// A multi-line box.
class TQtMemo final : public TQtControl<INativeMemo, QPlainTextEdit> {
public:
    TQtMemo(TEventHub& Hub, QWidget* Parent, const TMemoStyle& Style);

    std::string Text() const override;
    std::size_t TextLength() const override;
    void SetText(std::string_view Text) override;
    void AppendText(std::string_view Text) override;
    std::uint64_t TextRevision() const override;
    void SetStyle(const TMemoStyle& Style) override;

private:
    // Null once the widget is gone, so callers test FWidget first; the cast holds because the
    // constructor creates a TQtMemoWidget.
    TQtMemoWidget* MemoWidget() const;
};

} // namespace Framework

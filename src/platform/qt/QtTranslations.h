#pragma once

#include <QLocale>
#include <QTranslator>

namespace Framework {

// Qt's own words (a memo's context menu, an error box's buttons) in the
// user's language while it lives, from Qt's translations where the system
// has them for that language; without them they stay in English. The
// windows stay left to right whatever the language.
class TQtTranslations {
public:
    explicit TQtTranslations(const QLocale& Locale = QLocale());
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

private:
    QTranslator FQtBase;
    bool FInstalled = false;
};

} // namespace Framework

#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace Framework {

TQtTranslations::TQtTranslations(const QLocale& Locale)
{
    if (FQtBase.load(Locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        FInstalled = QCoreApplication::installTranslator(&FQtBase);
}

TQtTranslations::~TQtTranslations()
{
    if (FInstalled)
        QCoreApplication::removeTranslator(&FQtBase);
}

} // namespace Framework

#include "platform/qt/QtTranslations.h"

#include <QGuiApplication>
#include <QLibraryInfo>

namespace Framework {

TQtTranslations::TQtTranslations(const QLocale& Locale)
{
    // The forms place their controls themselves, left to right, in every
    // language; Qt would turn the whole window round for Arabic or Hebrew.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // The C locale names no language: Qt's words stay as they are written,
    // and there is no folder to search.
    if (Locale.language() == QLocale::C)
        return;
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

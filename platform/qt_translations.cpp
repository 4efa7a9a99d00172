/*
 * Loads qtbase_zh_CN from a folder, by default Qt's own translations folder, and installs it into
 * the application.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace quillo::platform {

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtTranslations(QCoreApplication &application, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder))
        return false;
    // The application owns it from here on.
    translator->setParent(&application);
    // If the install fails, the translator stays a child of the application and is freed with it.
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace quillo::platform

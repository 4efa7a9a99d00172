// Qt's own texts (the code box's context menu, the names of shortcuts) in
// Simplified Chinese whatever the locale, since every text of the program is
// Chinese. Debian ships them in qt6-translations-l10n.
#pragma once

#include <QString>

class QCoreApplication;

namespace quillo::platform {

// Qt's translations folder.
QString qtTranslationsFolder();

// Installs qtbase_zh_CN from folder into the application. A missing or
// unreadable file is no error: Qt's texts then stay English. Returns whether
// the translation was installed.
bool installQtTranslations(QCoreApplication &application,
                           const QString &folder = qtTranslationsFolder());

} // namespace quillo::platform

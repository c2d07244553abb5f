// SPDX-License-Identifier: MIT
// Qt's own dialogs and buttons speak the interface language through Qt's
// translation catalogue (Debian's qt6-translations-l10n).
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "LanguageTables.h"

namespace vorb::lang {

namespace {
// Owned by the application object, so it goes with it; the pointer clears itself.
QPointer<QTranslator> g_installed;
int g_shown = English;
}  // namespace

int ShownLanguage() {
    return g_shown;
}

bool UseQtTranslation(int language) {
    g_shown = NormalizedLanguage(language);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    const bool russian = NormalizedLanguage(language) == Russian;
    // Installing or removing one makes every widget retranslate: only on a change.
    if (russian == !g_installed.isNull()) return true;
    if (!russian) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
        return true;
    }
    auto* translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    g_installed = translator;
    return true;
}

}  // namespace vorb::lang

// SPDX-License-Identifier: MIT
#include "XdgDirectories.h"

#include <QDir>
#include <QFile>

namespace vorb {
namespace {

// Finds the XDG base folders, falling back to fixed defaults. The three per-user lookups share one
// helper, while the search list filters its own entries. An absolute value is cleaned, so "/a//b/"
// gives "/a/b".
QString BaseDirectory(const char* variable, const char* fallbackUnderHome) {
    const QString value = QFile::decodeName(qgetenv(variable));
    if (value.startsWith(QLatin1Char('/'))) return QDir::cleanPath(value);
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallbackUnderHome);
}

}  // namespace

QString XdgConfigHome() {
    return BaseDirectory("XDG_CONFIG_HOME", ".config");
}

QString XdgDataHome() {
    return BaseDirectory("XDG_DATA_HOME", ".local/share");
}

QString XdgStateHome() {
    return BaseDirectory("XDG_STATE_HOME", ".local/state");
}

QStringList XdgDataDirs() {
    QStringList folders;
    // An unset variable splits into one empty piece, which the test below drops like a relative
    // one.
    for (const QString& folder : QFile::decodeName(qgetenv("XDG_DATA_DIRS")).split(u':')) {
        if (folder.startsWith(QLatin1Char('/'))) folders.append(QDir::cleanPath(folder));
    }
    if (folders.isEmpty())
        folders = QStringList{QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return folders;
}

}  // namespace vorb

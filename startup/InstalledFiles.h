// SPDX-License-Identifier: MIT
// What an installed Vorb adds to the desktop besides the file association's
// files: its menu entry, its description for software centres and its manual
// page, in English and Russian from the language tables.
#pragma once

#include <QByteArray>
#include <QString>

namespace vorb {

// The software centres' id: the installed entry's desktop ID without ".desktop".
inline constexpr char kAppStreamId[] = "invalid.tandrel.vorb";

// The menu entry, starting the program at that path (or the name PATH finds).
QByteArray InstalledEntryText(const QString& programPath);

// The AppStream metainfo of the release of that version and date (YYYY-MM-DD).
QByteArray MetainfoText(const QString& version, const QString& date);

// The manual page in roff, section 6, in the language.
QByteArray ManualPageText(int language, const QString& version, const QString& date);

}  // namespace vorb

// SPDX-License-Identifier: MIT
// Writes what an installed Vorb puts on the desktop, from the same texts the
// program registers per user at start: the menu entry, the MIME type, the
// icons, the metainfo and the manual pages, and the hidden per-user entry
// beside them for checking. With --entry, only the menu entry.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <vector>

#include "FileAssociation.h"
#include "InstalledFiles.h"
#include "LanguageTables.h"
#include "QtFileNames.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool entryOnly = argc == 4 && std::strcmp(argv[1], "--entry") == 0;
    if (argc != 3 && !entryOnly) return 2;
    const QDir out(QString::fromLocal8Bit(argv[argc - 2]));
    // A bare name is looked up in PATH by launchers, so only the other rules apply to it.
    const QString program = vorb::DecodeFileName(argv[argc - 1]);
    const auto reason = vorb::UnlaunchableReason(
        program.startsWith(u'/') || program.isEmpty() ? program : u'/' + program);
    if (reason) {
        std::fputs(vorb::lang::UnlaunchablePathText(*reason, 0, vorb::PrintablePath(program))
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return 1;
    }
    const QString version = QStringLiteral(VORB_VERSION);
    const QString date = QStringLiteral(VORB_RELEASE_DATE);
    std::vector<std::pair<QString, QByteArray>> files = {
        {QString::fromLatin1(vorb::kInstalledEntryId), vorb::InstalledEntryText(program)}};
    if (!entryOnly) {
        files.insert(files.end(),
                     {
                         {QString::fromLatin1(vorb::kUserEntryId), vorb::DesktopEntryText(program)},
                         {QStringLiteral("vorb.xml"), vorb::MimePackageText()},
                         {QStringLiteral("vorb.svg"), vorb::ProgramIcon()},
                         {QStringLiteral("application-x-vorb.svg"), vorb::FileTypeIcon()},
                         {QString::fromLatin1(vorb::kAppStreamId) + QStringLiteral(".metainfo.xml"),
                          vorb::MetainfoText(version, date)},
                         {QStringLiteral("man/vorb.6"),
                          vorb::ManualPageText(vorb::lang::English, version, date)},
                         {QStringLiteral("man/ru/vorb.6"),
                          vorb::ManualPageText(vorb::lang::Russian, version, date)},
                     });
    }
    for (const auto& [name, text] : files) {
        const QString path = out.filePath(name);
        QFile file(path);
        if (text.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()) ||
            !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 1;
    }
    return 0;
}

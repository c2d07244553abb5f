// SPDX-License-Identifier: MIT
// Writes the desktop entry, the MIME type and the icon that an installed Vorb
// ships, from the same texts the program registers per user at start.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "FileAssociation.h"
#include "FileNames.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // A bare name is looked up in PATH by launchers, so only the other rules apply to it.
    const QString program = vorb::DecodeFileName(argv[2]);
    const auto reason = vorb::UnlaunchableReason(
        program.startsWith(u'/') || program.isEmpty() ? program : u'/' + program);
    if (reason) {
        std::fputs(vorb::lang::UnlaunchablePathText(*reason, 0, vorb::PrintablePath(program))
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return 1;
    }
    const std::pair<const char*, QByteArray> files[] = {
        {"vorb.desktop", vorb::DesktopEntryText(program)},
        {"vorb.xml", vorb::MimePackageText()},
        {"vorb.svg", vorb::ProgramIcon()},
    };
    for (const auto& [name, text] : files) {
        QFile file(out.filePath(QString::fromLatin1(name)));
        if (text.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 1;
    }
    return 0;
}

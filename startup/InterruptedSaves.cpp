// SPDX-License-Identifier: MIT
#include "InterruptedSaves.h"

#include <QFile>
#include <cstring>

#include "LanguageTables.h"

namespace vorb {

namespace {

// A name's own bytes as the file dialogs show them, on one line.
QString OneLine(const std::string& path) {
    QString text = QFile::decodeName(QByteArray::fromStdString(path));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

}  // namespace

QString RecoveryLine(const files::TRecovery& recovery, int language) {
    using files::TRecoveryOutcome;
    const lang::RecoveryText text =
        recovery.Outcome == TRecoveryOutcome::Restored   ? lang::RecoveryText::Restored
        : recovery.Outcome == TRecoveryOutcome::Replaced ? lang::RecoveryText::Replaced
                                                         : lang::RecoveryText::Failed;
    QString pattern = lang::RecoveryString(text, language);
    // Every value goes in at once, so that a "%" in a file name stays as it is.
    if (text == lang::RecoveryText::Restored)
        return pattern.arg(OneLine(recovery.Path)) + QLatin1Char('\n');
    const QString why = QString::fromLocal8Bit(std::strerror(recovery.Error));
    if (text == lang::RecoveryText::Replaced)
        return pattern.arg(OneLine(recovery.Path), OneLine(recovery.Kept)) + QLatin1Char('\n');
    return pattern.arg(OneLine(recovery.Path), OneLine(recovery.Kept), why) + QLatin1Char('\n');
}

QString RestoreInterruptedSaves(int language, const std::string& folder) {
    QString lines;
    for (const files::TRecovery& recovery : files::RestoreInterruptedSaves(folder))
        lines += RecoveryLine(recovery, language);
    return lines;
}

}  // namespace vorb

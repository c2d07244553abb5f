// SPDX-License-Identifier: MIT
#include "AboutInfo.h"

#include <sys/sysinfo.h>

#include <QSysInfo>

#include "LanguageTables.h"

namespace vorb {

// Turns a number, a system name and kernel strings into display lines, and asks the system for its
// total memory. MemoryLine groups its kilobytes through GroupThousands, and CurrentSystemLine
// hands SystemLine what QSysInfo reports.
QString GroupThousands(quint64 value, QChar blank) {
    // Built by hand: QLocale would bring the user's separator, or none.
    const QString digits = QString::number(value);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += blank;
        grouped += digits.at(i);
    }
    return grouped;
}

QString MemoryLine(int language, quint64 kilobytes, QChar blank) {
    return lang::WithNewlines(
        lang::Substituted(lang::AboutMemoryFormat(language), GroupThousands(kilobytes, blank)));
}

QString SystemLine(const QString& productName, const QString& kernelType,
                   const QString& kernelVersion) {
    QString kernel = kernelType;
    if (!kernel.isEmpty()) kernel[0] = kernel[0].toUpper();
    return productName + u'\n' + kernel + u' ' + kernelVersion;
}

QString CurrentSystemLine() {
    return SystemLine(QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                      QSysInfo::kernelVersion());
}

quint64 TotalMemoryKb() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes, so it is widened before the multiplication.
    return static_cast<quint64>(info.totalram) * info.mem_unit / 1024;
}

}  // namespace vorb

// SPDX-License-Identifier: MIT
// The About box's system lines as plain text: the system name and kernel,
// and the physical memory grouped by three.
#pragma once

#include <QString>
#include <QtGlobal>

namespace vorb {

// Digits grouped by three with one blank between groups, whatever the locale.
QString GroupThousands(quint64 value, QChar blank = u' ');

// The memory line of the language with the grouped kilobytes in place of "%s".
QString MemoryLine(int language, quint64 kilobytes, QChar blank = u' ');

// The system's name on the first line and its kernel on the second.
QString SystemLine(const QString& productName, const QString& kernelType,
                   const QString& kernelVersion);
QString CurrentSystemLine();

// Total physical memory in whole kilobytes; 0 when the system does not tell.
quint64 TotalMemoryKb();

}  // namespace vorb

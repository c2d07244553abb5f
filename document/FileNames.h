// SPDX-License-Identifier: MIT
// File names are the file system's bytes. Qt decodes them as UTF-8 and would
// turn every byte of a name that is not valid UTF-8 into U+FFFD, so such a
// file could never be opened again. Here each such byte is kept as a lone low
// surrogate U+DC80..U+DCFF (Python's "surrogateescape"): the name survives
// the trip to QString and back, and shows as well as the font can.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace vorb {

QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
inline std::string NativePath(const QString& name) {
    return EncodeFileName(name).toStdString();
}

// A file (anything but a folder) of that path exists; the path's own bytes are
// looked up.
bool FileExists(const QString& path);

}  // namespace vorb

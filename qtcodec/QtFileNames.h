// SPDX-License-Identifier: MIT
// File names between Qt's strings and the file system's bytes, through the
// name codec of FileNames.h: every byte sequence survives the trip to QString
// and back.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace vorb {

QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
std::string NativePath(const QString& name);

// A file (anything but a folder) of that path exists; the path's own bytes are
// looked up.
bool FileExists(const QString& path);

}  // namespace vorb

// SPDX-License-Identifier: MIT
#include "QtFileNames.h"

#include <sys/stat.h>

#include "FileNames.h"

namespace vorb {

// Both directions hand the codec a view of Qt's own buffer. NativePath is the one route from a
// QString to bytes, shared by EncodeFileName and FileExists.
QString DecodeFileName(const QByteArray& bytes) {
    return QString::fromStdU16String(files::DecodeFileName(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

QByteArray EncodeFileName(const QString& name) {
    return QByteArray::fromStdString(NativePath(name));
}

std::string NativePath(const QString& name) {
    return files::EncodeFileName(std::u16string_view(
        reinterpret_cast<const char16_t*>(name.utf16()), static_cast<std::size_t>(name.size())));
}

bool FileExists(const QString& path) {
    const std::string bytes = NativePath(path);
    // A NUL would end the name early and test another file.
    if (bytes.empty() || bytes.find('\0') != std::string::npos) return false;
    struct stat status {};
    // stat follows links, so a link to a folder counts as a folder and a dangling link as absent;
    // a FIFO or a device passes.
    return ::stat(bytes.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

}  // namespace vorb

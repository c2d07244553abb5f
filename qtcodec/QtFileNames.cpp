// SPDX-License-Identifier: MIT
#include "QtFileNames.h"

#include "FileNames.h"

namespace vorb {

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

}  // namespace vorb

// SPDX-License-Identifier: MIT
#include "FileNames.h"

#include <sys/stat.h>

namespace vorb {

namespace {

// Carries file names between bytes and QString without losing bytes that are not UTF-8.
// DecodeFileName asks ValidSequence at each position and adds this base to a byte it rejects;
// EncodeFileName subtracts it again, so 0xFF becomes U+DCFF and then 0xFF. ASCII is always valid,
// so escapes begin at U+DC80. FileExists looks names up by the encoded bytes.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at bytes[i], or 0 when it is not one
// (a stray byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
int ValidSequence(const QByteArray& bytes, qsizetype i, char32_t& codePoint) {
    const auto b = [&](qsizetype k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = b(0);
    int length;
    char32_t value;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
    } else {
        return 0;
    }
    // Has to come before the loop, which would otherwise read past the end of a cut name.
    if (i + length > bytes.size()) return 0;
    for (int k = 1; k < length; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (b(k) & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    codePoint = value;
    return length;
}

}  // namespace

QString DecodeFileName(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const int length = ValidSequence(bytes, i, codePoint);
        if (length == 0) {
            name.append(
                QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i]))));
            // Skips just the one byte, so the next gets its own chance: E2 41 becomes U+DCE2 and
            // "A".
            ++i;
            continue;
        }
        name.append(QString::fromUcs4(&codePoint, 1));
        i += length;
    }
    return name;
}

QByteArray EncodeFileName(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Tested first because escapes are low surrogates too and would end as "?" below. The low
        // half of a real pair does not come here, as the pair branch steps over it.
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            bytes.append(static_cast<char>(unit - kEscapeBase));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
                   QChar::isLowSurrogate(name[i + 1].unicode())) {
            // Both halves are converted together, as neither is a character alone.
            bytes.append(name.mid(i, 2).toUtf8());
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            bytes.append('?');  // a lone surrogate no file system name holds
        } else {
            bytes.append(QString(QChar(unit)).toUtf8());
        }
    }
    return bytes;
}

bool FileExists(const QString& path) {
    const std::string bytes = NativePath(path);
    // A NUL would end the name early and test another file.
    if (bytes.empty() || bytes.find('\0') != std::string::npos) return false;
    struct stat status {};
    // stat follows links, so a link to a folder or to nothing gives false, as does a path that
    // cannot be looked up.
    return ::stat(bytes.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

}  // namespace vorb

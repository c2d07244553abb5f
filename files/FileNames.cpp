// SPDX-License-Identifier: MIT
#include "FileNames.h"

namespace vorb::files {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

// i must be less than bytes.size(), since the lead byte is read unchecked. codePoint is written
// only on success.
int Utf8Sequence(std::string_view bytes, std::size_t i, char32_t& codePoint) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = b(0);
    int length;
    char32_t value;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // The bytes 80..BF only continue a sequence, and C0 and C1 could only begin overlong
        // forms, so valid leads start at C2.
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check of its
    // own.
    if (i + static_cast<std::size_t>(length) > bytes.size()) return 0;
    for (int k = 1; k < length; ++k) {
        if ((b(static_cast<std::size_t>(k)) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (b(static_cast<std::size_t>(k)) & 0x3F);
    }
    // Two-byte forms need no test here, as the lead range already rules out their overlong ones.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    // Refusing surrogates also keeps the file name escapes unambiguous: ED B2 80 would otherwise
    // decode to U+DC80, the same unit that stands for a raw byte 0x80.
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    codePoint = value;
    return length;
}

// Checks nothing itself: a surrogate would be written as three bytes that Utf8Sequence refuses, so
// EncodeFileName sorts them out first.
void AppendUtf8(std::string& out, char32_t c) {
    const auto put = [&](char32_t v) { out.push_back(static_cast<char>(v)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

std::u16string DecodeFileName(std::string_view bytes) {
    std::u16string name;
    name.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const int length = Utf8Sequence(bytes, i, codePoint);
        if (length == 0) {
            // ASCII is always valid, so a byte that gets here is 0x80 or more and the unit falls
            // in U+DC80..U+DCFF.
            name.push_back(
                static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        if (codePoint < 0x10000) {
            name.push_back(static_cast<char16_t>(codePoint));
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00.
            name.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            name.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        }
        i += static_cast<std::size_t>(length);
    }
    return name;
}

std::string EncodeFileName(std::u16string_view name) {
    std::string bytes;
    bytes.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        // A low surrogate that belongs to a pair never gets here, because the pair branch steps
        // over it. So the DC80 in D800 DC80 is not taken for an escaped byte.
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            bytes.push_back(static_cast<char>(unit - kEscapeBase));
        } else if (IsHighSurrogate(unit) && i + 1 < name.size() && IsLowSurrogate(name[i + 1])) {
            AppendUtf8(bytes, 0x10000 + ((char32_t{unit} - 0xD800) << 10) +
                                  (char32_t{name[i + 1]} - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            bytes.push_back('?');  // a lone surrogate no file system name holds
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

}  // namespace vorb::files

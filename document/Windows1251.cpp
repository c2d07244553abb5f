// SPDX-License-Identifier: MIT
#include "Windows1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "FileNames.h"

namespace vorb::windows1251 {

namespace {

// Bytes 0x80..0xFF; the lower half is ASCII. 0x98 is undefined in the set and
// is given its C1 code point so that it still comes back as the same byte.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// The same table by code point, for encoding by binary search.
constexpr auto kByCodePoint = [] {
    std::array<std::pair<char16_t, std::uint8_t>, 128> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = {kHighHalf[i], static_cast<std::uint8_t>(0x80 + i)};
    // Pairs compare by code point first, the order the binary search in EncodeUnit needs. No code
    // point occurs twice in kHighHalf, so the byte never decides; the first entry is U+0098 with
    // byte 0x98.
    std::sort(a.begin(), a.end());
    return a;
}();

constexpr char kUnknown = '?';

// ASCII passes straight through and the rest is looked up: U+0416 gives 0xC6, while U+0081, which
// has no entry, gives "?".
char EncodeUnit(char16_t u) {
    if (u < 0x80) return static_cast<char>(u);
    // The key's byte 0 sorts before every stored byte (0x80 and up), so the search lands on the
    // entry for u itself when there is one. Otherwise it lands on the next greater code point or
    // the end, hence both tests below.
    const auto it = std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(),
                                     std::pair<char16_t, std::uint8_t>{u, 0});
    return it != kByCodePoint.end() && it->first == u ? static_cast<char>(it->second) : kUnknown;
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

char16_t DecodeByte(char ch) {
    // Where char is signed, 0xC0 would be negative and index before the table; as unsigned it is
    // 192, entry 64, U+0410.
    const auto b = static_cast<std::uint8_t>(ch);
    return b < 0x80 ? char16_t{b} : kHighHalf[b - 0x80];
}

}  // namespace

std::u16string Decode(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    std::transform(bytes.begin(), bytes.end(), text.begin(), DecodeByte);
    return text;
}

std::string Encode(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A high surrogate at the end or without its low half falls through to EncodeUnit, and so
        // does a low one alone. The table holds no surrogates, so each of them gives its own "?".
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;  // one character in two units, and none of the set's
            bytes.push_back(kUnknown);
        } else {
            bytes.push_back(EncodeUnit(u));
        }
    }
    return bytes;
}

std::string ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    // Bytes from 0x80 up grow to two or three here (0xC0 becomes U+0410, written D0 90), so the
    // reserved size is only a lower bound.
    for (const char ch : bytes) files::AppendUtf8(text, DecodeByte(ch));
    return text;
}

std::string FromUtf8(std::string_view text) {
    // Left in, the mark would decode as U+FEFF and put a "?" at the front. Text shorter than three
    // bytes just fails the comparison.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const int length = files::Utf8Sequence(text, i, codePoint);
        if (length == 0) {
            bytes.push_back(kUnknown);
            // Only one byte is skipped, so a valid character right after a broken one is kept: D0
            // 41 gives "?A".
            ++i;
            continue;
        }
        // The range must be tested before the cast: U+10410 cut to 16 bits would be 0x0410 and
        // pass for a Cyrillic letter.
        bytes.push_back(codePoint < 0x10000 ? EncodeUnit(static_cast<char16_t>(codePoint))
                                            : kUnknown);
        i += static_cast<std::size_t>(length);
    }
    return bytes;
}

}  // namespace vorb::windows1251

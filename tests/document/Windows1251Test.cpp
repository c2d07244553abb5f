// SPDX-License-Identifier: MIT
#include "Windows1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>

namespace vorb {
namespace {

// The C library's own CP1251 converter, as an independent reference; it knows
// no character for 0x98.
char32_t SystemDecode(unsigned char byte) {
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = 4;
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) return 0xFFFFFFFF;
    return char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 |
           char32_t{out[3]} << 24;
}

TEST(Windows1251, DecodesLikeTheSystemConverter) {
    for (int b = 0; b < 256; ++b) {
        const QString text = DecodeWindows1251(std::string(1, static_cast<char>(b)));
        ASSERT_EQ(text.size(), 1) << b;
        const char32_t expected = b == 0x98 ? 0x0098 : SystemDecode(static_cast<unsigned char>(b));
        EXPECT_EQ(static_cast<char32_t>(text[0].unicode()), expected) << "byte " << b;
    }
}

TEST(Windows1251, EveryByteSurvivesARoundTrip) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    bytes += bytes;  // once more, so each byte also follows every other
    const QString text = DecodeWindows1251(bytes);
    EXPECT_EQ(text.size(), 512);
    EXPECT_EQ(EncodeWindows1251(text), bytes);
}

TEST(Windows1251, EncodesTextAndMarksWhatTheSetCannotHold) {
    struct Case {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {QString(), ""},
        {QString::fromUtf8("Без Имени"), "\xC1\xE5\xE7 \xC8\xEC\xE5\xED\xE8"},
        {QString::fromUtf8("Ёё№€"), "\xA8\xB8\xB9\x88"},
        {QString::fromUtf8("aĀb"), "a?b"},
        {QString::fromUtf8("日本"), "??"},
        {QString::fromUtf8("x\U0001F600y"), "x?y"},  // one character in two units
        {QString(QChar(0x0081)), "?"},               // a C1 code other than the one kept for 0x98
        {QString(QChar(0x0098)), "\x98"},
        {QString(QChar(u'x')) + QChar(0xD800) + QChar(u'y'), "x?y"},  // lone surrogates
        {QString(QChar(0xDC00)), "?"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(EncodeWindows1251(k.text), k.bytes) << k.text.toStdString();
    }
}

}  // namespace
}  // namespace vorb

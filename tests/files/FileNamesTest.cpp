// SPDX-License-Identifier: MIT
#include "FileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names are pushed through DecodeFileName and EncodeFileName to show that no byte is lost, whether
// or not it is valid UTF-8. Expected texts pin down the escape form, and the last test covers
// surrogates that no decoded name contains. Failing names are printed in hex, since their bytes
// may not be printable.
std::string Hex(const std::string& bytes) {
    std::string hex;
    for (const char c : bytes) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

// The last case gives its length, as a plain literal would end at the zero byte.
TEST(FileNamesTest, EveryByteSequenceSurvivesTheTripThroughText) {
    const std::string cases[] = {
        "glider.vorb",
        "\xd0\x96\xd0\xb8\xd0\xb7\xd0\xbd\xd1\x8c.vorb",  // valid Cyrillic
        "\xf0\x9f\x90\x9f.vorb",                          // beyond the BMP
        "x\xff\xfey.vorb",                                // Latin-1 bytes
        "\xe2\x82",                                       // a cut sequence
        "\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80",           // overlong, surrogate, > U+10FFFF
        "\x80\xbf",
        std::string("a\0b", 3),
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(vorb::files::EncodeFileName(vorb::files::DecodeFileName(bytes)), bytes)
            << Hex(bytes);
    }
}

// An undecodable byte b becomes U+DC00 + b: 0xFF gives U+DCFF, and the cut sequence E2 82 gives
// two escapes.
TEST(FileNamesTest, ValidNamesDecodeAsUtf8AndOtherBytesAsEscapes) {
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"\xd0\x96\xd0\xb8\xd0\xb7\xd0\xbd\xd1\x8c \xf0\x9f\x90\x9f.vorb",
         u"Жизнь \U0001F41F.vorb"},
        {"x\xff.vorb", u"x\xDCFF.vorb"},
        {"\xe2\x82", u"\xDCE2\xDC82"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vorb::files::DecodeFileName(c.bytes), c.text) << Hex(c.bytes);
        EXPECT_EQ(vorb::files::EncodeFileName(c.text), c.bytes) << Hex(c.bytes);
    }
}

// U+DC00 would stand for byte 0, which is valid UTF-8 and needs no escape.
TEST(FileNamesTest, LoneSurrogatesNoNameHoldsBecomeQuestionMarks) {
    EXPECT_EQ(vorb::files::EncodeFileName(u"a\xD800z\xDC00"), "a?z?");
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "Windows1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>

namespace vorb::windows1251 {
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
        const std::u16string text = Decode(std::string(1, static_cast<char>(b)));
        ASSERT_EQ(text.size(), 1u) << b;
        const char32_t expected = b == 0x98 ? 0x0098 : SystemDecode(static_cast<unsigned char>(b));
        EXPECT_EQ(static_cast<char32_t>(text[0]), expected) << "byte " << b;
    }
}

TEST(Windows1251, EveryByteSurvivesARoundTrip) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    bytes += bytes;  // once more, so each byte also follows every other
    const std::u16string text = Decode(bytes);
    EXPECT_EQ(text.size(), 512u);
    EXPECT_EQ(Encode(text), bytes);
    EXPECT_EQ(FromUtf8(ToUtf8(bytes)), bytes);
}

TEST(Windows1251, EncodesTextAndMarksWhatTheSetCannotHold) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"", ""},
        {u"Без Имени", "\xC1\xE5\xE7 \xC8\xEC\xE5\xED\xE8"},
        {u"Ёё№€", "\xA8\xB8\xB9\x88"},
        {u"aĀb", "a?b"},
        {u"日本", "??"},
        {u"x\U0001F600y", "x?y"},  // one character in two units
        {u"\x0081", "?"},          // a C1 code other than the one kept for 0x98
        {u"\x0098", "\x98"},
        {u"x\xD800y", "x?y"},  // lone surrogates
        {u"\xDC00", "?"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Encode(k.text), k.bytes) << k.bytes;
    }
}

TEST(Windows1251, CommentsInUtf8ComeAndGoCharacterByCharacter) {
    const struct {
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"Glider \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C", "Glider \xC6\xE8\xE7\xED\xFC"},
        {"\xE2\x82\xAC\xE2\x84\x96", "\x88\xB9"},  // the euro and numero signs
        {"\xC2\x98", "\x98"},
        {"\xE6\x97\xA5 \xF0\x9F\x98\x80", "? ?"},  // outside the set, beyond the BMP
        // Each byte outside a valid sequence is one unknown character.
        {"a\xFF"
         "b",
         "a?b"},
        {"\xEF\xBB\xBF"
         "x\xEF\xBB\xBF",
         "x?"},                        // a byte order mark counts only inside
        {"\xE2\x82", "??"},            // cut short
        {"\xC0\xAF", "??"},            // overlong
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {std::string("\0x", 2), std::string("\0x", 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.bytes) << c.utf8;
    }
    EXPECT_EQ(ToUtf8("\xC6\xE8\xE7\xED\xFC \x88\x98"),
              "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C \xE2\x82\xAC\xC2\x98");
}

}  // namespace
}  // namespace vorb::windows1251

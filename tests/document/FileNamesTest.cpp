// SPDX-License-Identifier: MIT
#include "FileNames.h"

#include <gtest/gtest.h>

namespace {

// Checks that DecodeFileName and EncodeFileName undo each other for raw bytes. A Unix file name
// need not be valid UTF-8, and a lossy conversion would end up naming a different file.
TEST(FileNamesTest, EveryByteSequenceSurvivesTheTripThroughQString) {
    const QByteArray cases[] = {
        QByteArray("glider.vorb"),
        QByteArray("\xd0\x96\xd0\xb8\xd0\xb7\xd0\xbd\xd1\x8c.vorb"),  // valid Cyrillic
        QByteArray("\xf0\x9f\x90\x9f.vorb"),                          // beyond the BMP
        QByteArray("x\xff\xfey.vorb"),                                // Latin-1 bytes
        QByteArray("\xe2\x82"),                                       // a cut sequence
        QByteArray("\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80"),  // overlong, surrogate, > U+10FFFF
        QByteArray("\x80\xbf"),
    };
    for (const QByteArray& bytes : cases) {
        EXPECT_EQ(vorb::EncodeFileName(vorb::DecodeFileName(bytes)), bytes)
            << bytes.toHex().constData();
    }
}

// The round trip alone would accept any reversible mapping; this ties valid names to plain UTF-8,
// including a character that takes two QString units.
TEST(FileNamesTest, ValidNamesDecodeAsUtf8) {
    const QString name = QString::fromUtf8("Жизнь 🐟.vorb");
    EXPECT_EQ(vorb::DecodeFileName(name.toUtf8()), name);
    EXPECT_EQ(vorb::EncodeFileName(name), name.toUtf8());
}

}  // namespace

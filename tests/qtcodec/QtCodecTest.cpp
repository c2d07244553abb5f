// SPDX-License-Identifier: MIT
// The codecs met through Qt's strings, as the window, the dialogs and the
// start-up use them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "QtFileNames.h"
#include "QtPopulationFile.h"
#include "QtWindows1251.h"

namespace vorb {
namespace {

TEST(QtFileNames, EveryByteSequenceSurvivesTheTripThroughQString) {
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
        EXPECT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes) << bytes.toHex().constData();
        EXPECT_EQ(NativePath(DecodeFileName(bytes)), bytes.toStdString());
    }
}

TEST(QtFileNames, ValidNamesDecodeAsUtf8) {
    const QString name = QString::fromUtf8("Жизнь 🐟.vorb");
    EXPECT_EQ(DecodeFileName(name.toUtf8()), name);
    EXPECT_EQ(EncodeFileName(name), name.toUtf8());
}

TEST(QtWindows1251, TextComesAndGoesAsQString) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    const QString text = DecodeWindows1251(bytes);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeWindows1251(text), bytes);
    EXPECT_EQ(EncodeWindows1251(QString::fromUtf8("Без Имени")),
              "\xC1\xE5\xE7 \xC8\xEC\xE5\xED\xE8");
    EXPECT_EQ(EncodeWindows1251(QString::fromUtf8("x\U0001F600y")), "x?y");
}

// A pattern's comments become a Description through UTF-8 without Qt; each
// byte must come out as Qt's own UTF-8 decoder would have given it.
TEST(QtWindows1251, CommentsConvertAsQtsUtf8Decoder) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(windows1251::ToUtf8(all), DecodeWindows1251(all).toStdString());
    const std::string cases[] = {
        "plain",
        "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C \xE2\x82\xAC",
        "\xF0\x9F\x98\x80 \xE6\x97\xA5",
        "a\xFF"
        "b\xFE",
        "\xE2\x82",
        "\xE2\x82x",
        "\xF0\x9F\x98",
        "\xC0\xAF\xC1\xBF",
        "\xE0\x80\x80\xF0\x80\x80\x80",
        "\xED\xA0\x80\xED\xBF\xBF",
        "\xF4\x90\x80\x80\xF5\x80\x80\x80",
        "\x80\xBF\x80",
        "\xEF\xBB\xBF"
        "bom",  // a leading byte order mark is no character
        "b\xEF\xBB\xBF"
        "om",
        "\xEF\xBF\xBE\xEF\xB7\x90",  // non-characters
        std::string("\0\xC2\x98", 3),
        all,
    };
    for (const std::string& utf8 : cases) {
        EXPECT_EQ(windows1251::FromUtf8(utf8), EncodeWindows1251(QString::fromStdString(utf8)))
            << QByteArray::fromStdString(utf8).toHex().constData();
    }
}

TEST(QtPopulationFile, ReadsANameThatIsNotUtf8) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/caf\xe9 \xff.vorb";
    TArea area;
    area.ColCount = 1;
    area.RowCount = 1;
    SetAreaSize(area);
    area.cells.SetState(0, 0, 3);
    TPopulationFileState state;
    ASSERT_TRUE(WritePopulationFile(DecodeFileName(bytes), state, area).Ok());
    const TReadResult read = ReadPopulationFile(DecodeFileName(bytes));
    // Qt's own names cannot reach this one to remove it with its folder.
    EXPECT_EQ(::unlink(bytes.constData()), 0);
    ASSERT_TRUE(read.Ok()) << static_cast<int>(read.Error);
    EXPECT_EQ(read.Population.Number, 1);
    EXPECT_EQ(
        ReadPopulation(QByteArray::fromStdString(WritePopulation(state, area))).Population.Number,
        1);
}

TEST(QtPopulationFile, FailedSaveGivesTheSystemText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TArea area;
    SetAreaSize(area);
    TPopulationFileState state;
    const TSaveResult saved =
        WritePopulationFile(dir.filePath("no/such/folder/a.vorb"), state, area);
    EXPECT_EQ(saved.Status, files::TWriteStatus::Failed);
    EXPECT_EQ(saved.ErrorText, QStringLiteral("No such file or directory"));
    EXPECT_FALSE(saved);
}

}  // namespace
}  // namespace vorb

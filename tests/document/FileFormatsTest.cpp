// SPDX-License-Identifier: MIT
#include "FileFormats.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorb::formats {
namespace {

// Checks the table of file formats through its calls: a format is chosen by file name or pattern
// format, an area is written and read back, and failed reads are asked for their reason. The round
// trips start from one small area built by Glider(). Tests that loop over Formats() also take in a
// format added to that list later, with no change here.
TEST(FileFormats, ANameChoosesItsFormatByItsExtension) {
    const struct {
        const char* name;
        const char* format;  // nullptr for none
    } cases[] = {
        {"/a/glider.RLE", "RLE"}, {"gun.Cells", "plaintext"}, {"x.lif", "Life 1.06"},
        {"x.life", "Life 1.06"},  {"x.vorb", "Vorb"},         {"/a.b/X.VORB", "Vorb"},
        {".rle", "RLE"},          {"rle", nullptr},           {"dir.rle/file", nullptr},
        {"x.", nullptr},          {"x.txt", nullptr},         {"x.vorb.bak", nullptr},
    };
    // The last extension decides, so "x.vorb.bak" has no format. A dot in a folder's name does not
    // count: "/a.b/X.VORB" is Vorb, while "dir.rle/file" has none.
    for (const auto& c : cases) {
        const TFileFormat* format = FormatOfFileName(c.name);
        if (!c.format) {
            EXPECT_EQ(format, nullptr) << c.name;
            continue;
        }
        // Stops the test on null, since the next line reads through the pointer.
        ASSERT_NE(format, nullptr) << c.name;
        EXPECT_EQ(format->Name, c.format) << c.name;
    }
    // Addresses are compared here and in the loop below, so FormatOf must return the table's own
    // entry and not an equal copy.
    EXPECT_EQ(&FormatOf(std::nullopt), &Vorb());
    // Life 1.05 has no entry of its own; asking for it gives the Life 1.06 one.
    EXPECT_EQ(FormatOf(pattern::TFormat::Life105).Pattern, pattern::TFormat::Life106);
    for (const TFileFormat& format : Formats())
        EXPECT_EQ(&FormatOf(format.Pattern), &format) << format.Name;
}

TArea Glider() {
    TArea area;
    area.ColCount = 20;
    area.RowCount = 10;
    area.Model = amIsland;
    SetAreaSize(area);
    // The cells lie off the corner, in columns 4 to 6 and rows 3 to 5, so a read that loses their
    // place gives a different grid.
    for (const auto& [c, r] : {std::pair{5, 3}, {6, 4}, {4, 5}, {5, 5}, {6, 5}})
        area.cells.SetCell(c, r, {csAgeFirst, csAgeFirst});
    area.Number = CountAnimals(area.cells);
    // One byte a letter and not valid UTF-8, so a file with UTF-8 comments must convert both ways
    // to give these bytes back.
    area.Description = "\xC6\xE8\xE7\xED\xFC";  // "Жизнь"
    return area;
}

TEST(FileFormats, EveryFormatReadsWhatItWrites) {
    for (const TFileFormat& format : Formats()) {
        SCOPED_TRACE(std::string(format.Name));
        const TArea area = Glider();
        TPopulationFileState state;
        const TWritten written = format.Write({state, area, nullptr, nullptr});
        ASSERT_TRUE(written.Bytes);
        const TRead read = format.Read(*written.Bytes, {});
        ASSERT_TRUE(read.Ok());
        // A pattern format is checked through read.Area and the other kind through
        // read.Population. Outside RLE, a pattern is held only to its count of five cells.
        if (format.IsPattern()) {
            EXPECT_EQ(read.TextFormat, format.Pattern);
            ASSERT_TRUE(read.Area);
            EXPECT_EQ(read.Area->Number, 5);
            // The Description goes as comments in UTF-8 and comes back.
            EXPECT_EQ(read.Area->Description, area.Description);
            // RLE holds the island's grid, and with it the place of every cell.
            if (format.Pattern == pattern::TFormat::Rle) {
                EXPECT_EQ(read.Area->cells, area.cells);
            }
        } else {
            EXPECT_EQ(read.Population.Population.cells, area.cells);
            EXPECT_EQ(read.Population.Population.Description, area.Description);
        }
    }
}

TEST(FileFormats, APatternIsWrittenWithTheCommentsGivenOrAsItStands) {
    const TFileFormat& rle = FormatOf(pattern::TFormat::Rle);
    const TArea area = Glider();
    TPopulationFileState state;
    const TComments comments{"glider", "me", "moves"};
    // The comments given replace the area's own Description in the file, so the Cyrillic word does
    // not come back.
    const TWritten written = rle.Write({state, area, &comments, nullptr});
    ASSERT_TRUE(written.Bytes);
    const TRead read = rle.Read(*written.Bytes, {});
    ASSERT_TRUE(read.Pattern);
    EXPECT_EQ(read.Pattern->Name, "glider");
    EXPECT_EQ(read.Pattern->Author, "me");
    EXPECT_EQ(read.Pattern->Description, "moves");
    // The three comments are joined by newlines, in the order name, author, description.
    EXPECT_EQ(read.Area->Description, "glider\nme\nmoves");

    // Without comments, those of the pattern itself are written. The area still has its old
    // Description, so equal bytes show that it was not used.
    const TWritten same = rle.Write({state, area, nullptr, &*read.Pattern});
    EXPECT_EQ(same.Bytes, written.Bytes);
}

TEST(FileFormats, RefusalsSayWhy) {
    const TRead shortVorb = Vorb().Read("VORB", {});
    EXPECT_FALSE(shortVorb.Ok());
    // Getting the bytes and understanding them are reported apart: the status stays Ok, and the
    // fault is in Population.Error.
    EXPECT_EQ(shortVorb.FileStatus, files::TReadStatus::Ok);
    EXPECT_EQ(shortVorb.Population.Error, TReadError::ShortHeader);

    const TRead words = FormatOf(pattern::TFormat::Rle).Read("hello, world", {});
    EXPECT_FALSE(words.Ok());
    EXPECT_FALSE(words.Pattern);
    EXPECT_EQ(words.Refusal.Kind, pattern::TRefusalKind::UnknownFormat);

    // The pattern alone, and its Area made afterwards.
    TReadOptions alone;
    alone.MakeArea = false;
    TRead bare = FormatOf(pattern::TFormat::Plaintext).Read(".O\nO.", alone);
    ASSERT_TRUE(bare.Ok());
    EXPECT_FALSE(bare.Area);
    EXPECT_EQ(bare.TextFormat, pattern::TFormat::Plaintext);
    // The size is columns, then rows. It is larger than the 2 x 2 pattern, so the result shows
    // that the size asked for wins.
    alone.Size = {{30, 40}};
    MakeArea(bare, alone);
    ASSERT_TRUE(bare.Area);
    EXPECT_EQ(bare.Area->ColCount, 30);
    EXPECT_EQ(bare.Area->RowCount, 40);
}

TEST(FileFormats, FilesThatCannotBeReadSayWhy) {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array.
    char folder[] = "/tmp/vorb-formats-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/fifo";
    // Opening a FIFO that has no writer normally blocks, so a reader that did not guard against it
    // would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const TFileFormat& format : Formats()) {
        SCOPED_TRACE(std::string(format.Name));
        const TRead missing = format.ReadFile(std::string(folder) + "/missing", {});
        EXPECT_EQ(missing.FileStatus, files::TReadStatus::OpenFailed);
        EXPECT_EQ(missing.SystemError, ENOENT);
        EXPECT_FALSE(missing.Opened());
        const TRead special = format.ReadFile(fifo, {});
        EXPECT_EQ(special.FileStatus, files::TReadStatus::NotRegular);
        EXPECT_FALSE(special.Ok());
    }
    // With an error_code, remove_all reports a failure there instead of throwing, so a failed
    // clean-up does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace vorb::formats

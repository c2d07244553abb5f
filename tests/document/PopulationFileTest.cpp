// SPDX-License-Identifier: MIT
#include "PopulationFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationProbe.h"

namespace vorb {

// Error names in failure messages instead of raw bytes.
void PrintTo(TReadError e, std::ostream* os) {
    // The enumerator's number is used as the index, so the names must stand in the order in which
    // TReadError declares its values. A new error needs its name at the matching place, or the
    // messages name the wrong one.
    static const char* const names[] = {"None",       "CannotOpen",       "ShortHeader", "BadCount",
                                        "ShortCells", "ShortDescription", "OutOfMemory"};
    *os << names[static_cast<int>(e)];
}

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Files are assembled by hand here, independently of the writer under test.
std::string Int32(std::int32_t v) {
    std::string b(4, '\0');
    // Lowest byte first, whatever the byte order of the machine. The cast to unsigned makes the
    // shift work on the plain bit pattern: Int32(-1) gives four 0xFF bytes, and Int32(1025) gives
    // 01 04 00 00.
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
    return b;
}

// Gives the 28 bytes that stand before the cells: 17 for the title, 3 for alignment, then both
// counts. With the title's length byte at zero, a file built on this header has an empty title.
std::string Header(std::int32_t cols, std::int32_t rows) {
    return std::string(20, '\0') + Int32(cols) + Int32(rows);
}

// Takes ints so that values above 127 can be listed without a narrowing error. Zero bytes are
// kept, where a string made from a plain literal would end at the first one.
std::string Bytes(std::initializer_list<int> values) {
    std::string b;
    for (int v : values) b.push_back(static_cast<char>(v));
    return b;
}

// A folder of the test's own, removed with all it holds.
class TTempFolder {
public:
    TTempFolder() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal. On failure m_path stays empty, which is what IsValid reports.
        char pattern[] = "/tmp/vorb-document-XXXXXX";
        if (::mkdtemp(pattern)) m_path = pattern;
    }
    ~TTempFolder() {
        // The overload taking an error code is used because an exception leaving a destructor
        // would end the whole test run.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    // The destructor deletes the folder, so a copy going out of scope would remove it while the
    // first object still uses it.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    bool IsValid() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    std::string FilePath(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The stream is a temporary: it is flushed and closed at the end of the statement, so the bytes
// are on file before the caller opens the path again. An existing file is truncated first.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that can't be opened gives an empty string and no error, so a comparison with expected
// bytes fails instead of throwing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Holds each byte value once, among them zero, line ends and values above 127. A description that
// was cut at a zero byte or passed through a text conversion would come back different.
std::string AllBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
    return s;
}

// A 2 x 3 Area, column 0 holding 0, 3, 255 and column 1 holding 1, 2, 254,
// the Description "Hi", saved in a fresh run.
const std::string kSmallFile = Bytes({
    9,    'V',  'O',  'R', 'B', ' ', 'D', 'a', 't', 'a', 0, 0, 0, 0, 0, 0, 0,  // title
    0,    0,    0,                                                             // alignment
    2,    0,    0,    0,                                                       // ColCount
    3,    0,    0,    0,                                                       // RowCount
    0x00, 0x03, 0xFF,                                                          // column 0
    0x01, 0x02, 0xFE,                                                          // column 1
    2,    0,    0,    0,                                                       // D
    'H',  'i',
});

// Both directions are held against the same bytes laid out by hand. A round trip alone would still
// pass if the writer and the reader shared a mistake, such as swapped counts.
TEST(PopulationFile, WritesAndReadsTheBytesOfAKnownFile) {
    TArea area;
    area.ColCount = 2;
    area.RowCount = 3;
    SetAreaSize(area);
    // Indexed column first, in the order the file stores its cells: column 0 from top to bottom,
    // then column 1.
    const std::uint8_t codes[2][3] = {{0, 3, 255}, {1, 2, 254}};
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r) area.cells.SetState(c, r, codes[c][r]);
    area.Description = "Hi";

    TPopulationFileState state;
    EXPECT_EQ(WritePopulation(state, area), kSmallFile);

    const TReadResult read = ReadPopulation(kSmallFile);
    ASSERT_TRUE(read.Ok());
    const TPopulation& p = read.Population;
    ASSERT_EQ(p.cells.ColCount(), 2);
    ASSERT_EQ(p.cells.RowCount(), 3);
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(p.cells.State(c, r), codes[c][r]) << c << "," << r;
            // The file holds one byte for a cell, so a read gives Pending the same code as State.
            EXPECT_EQ(p.cells.Pending(c, r), codes[c][r]) << c << "," << r;
        }
    }
    EXPECT_EQ(p.Number, 3);  // 3, 254, 255; codes 1 and 2 are not alive
    EXPECT_EQ(p.Description, "Hi");
    EXPECT_EQ(p.Header.Title(), "VORB Data");
}

TEST(PopulationFile, RoundTripKeepsEveryCodeAndDescriptionByte) {
    TArea saved;
    saved.ColCount = 3;
    saved.RowCount = 5;
    SetAreaSize(saved);
    // Contains both sides of the limit between dead and living codes, 2 and 3, and the top of the
    // range, 255. Nine of the fifteen are 3 or more, so the expected Number is 9.
    const std::vector<std::uint8_t> codes = {0,   1,   2, 3, 4, 100, 252, 253,
                                             254, 255, 0, 7, 1, 2,   200};
    int expectedNumber = 0;
    for (int i = 0; i < 15; ++i) {
        // Fills column by column with five rows to a column: i = 7 is column 1, row 2, and gets
        // 253.
        saved.cells.SetState(i / 5, i % 5, codes[i]);
        expectedNumber += codes[i] >= 3 ? 1 : 0;
    }
    saved.cells.SetPending(1, 1, 99);  // only State goes into the file
    saved.Description = AllBytes();

    TPopulationFileState state;
    const std::string bytes = WritePopulation(state, saved);
    TReadResult read = ReadPopulation(bytes);
    ASSERT_TRUE(read.Ok());

    TArea open;  // a different document: 65 x 35, its own model, rule and counters
    open.Model = amVertClosed;
    open.Rule = RuleOfSpins(4, 1, 6);
    open.Generation = 42;
    open.Number = 999;
    open.Description = "old";
    SetAreaSize(open);
    // The read population is moved from here on, so the checks below look only at the open
    // document and the state.
    ApplyPopulation(std::move(read.Population), open, state);

    EXPECT_EQ(open.ColCount, 3);
    EXPECT_EQ(open.RowCount, 5);
    ASSERT_EQ(open.cells.ColCount(), 3);
    ASSERT_EQ(open.cells.RowCount(), 5);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(open.cells.State(i / 5, i % 5), codes[i]) << i;
        EXPECT_EQ(open.cells.Pending(i / 5, i % 5), codes[i]) << i;
    }
    EXPECT_EQ(open.Number, expectedNumber);
    // Size, cells, Number and Description come from the file and Generation starts again at 0.
    // Model and Rule aren't stored in the file, so the open document keeps its own.
    EXPECT_EQ(open.Generation, 0);
    EXPECT_EQ(open.Description, AllBytes());
    EXPECT_EQ(open.Model, amVertClosed);
    EXPECT_EQ(open.Rule, RuleOfSpins(4, 1, 6));
    EXPECT_EQ(state.FileTitle, "VORB Data");
    // Saving again gives the same bytes only if applying the population also handed the file's
    // header to the state.
    EXPECT_EQ(WritePopulation(state, open), bytes);
}

TEST(PopulationFile, FileSizeIsHeaderCellsLengthAndDescription) {
    struct Case {
        int cols, rows;
        std::string description;
        std::size_t size;
    };
    // The size is 28 + columns x rows + 4 + the description's length. For 65 x 35 that is 28 +
    // 2275 + 4 = 2307, and the smallest Area gives 28 + 1 + 4 = 33.
    const Case cases[] = {
        {65, 35, "", 2307},
        {1, 1, "", 33},
        {1024, 1024, "abc", 28 + 1024 * 1024 + 4 + 3},
    };
    for (const Case& k : cases) {
        TArea area;
        area.ColCount = k.cols;
        area.RowCount = k.rows;
        SetAreaSize(area);
        area.Description = k.description;
        TPopulationFileState state;
        EXPECT_EQ(WritePopulation(state, area).size(), k.size) << k.cols << "x" << k.rows;
    }
}

TEST(PopulationFile, SaveWritesBackTheHeaderBytesOfTheLastRead) {
    // A title of length 3 followed by 13 bytes, 'd' to 'p', that fill the 17-byte field but aren't
    // part of the title. Together with three nonzero alignment bytes they show whether a save
    // keeps what it doesn't interpret.
    std::string header = Bytes({3, 'A', 'b', 'c'});
    for (int i = 0; i < 13; ++i) header.push_back(static_cast<char>('d' + i));  // leftovers
    header += Bytes({0xAA, 0xBB, 0xCC}) + Int32(1) + Int32(1);
    TReadResult read = ReadPopulation(header + Bytes({3}) + Int32(0));
    ASSERT_TRUE(read.Ok());

    TArea area;
    TPopulationFileState state;
    ApplyPopulation(std::move(read.Population), area, state);
    EXPECT_EQ(state.FileTitle, "Abc");
    // The first 28 bytes are the whole header, so leftovers, alignment and counts are compared
    // along with the title.
    EXPECT_EQ(WritePopulation(state, area).substr(0, 28), header);

    // A shorter title overwrites only its own characters.
    state.FileTitle = "Z";
    std::string expected = header;
    // Byte 0 is the title's length and byte 1 its first character. The old 'b' and 'c' at bytes 2
    // and 3 stay, although they now lie beyond the title.
    expected[0] = 1;
    expected[1] = 'Z';
    EXPECT_EQ(WritePopulation(state, area).substr(0, 28), expected);

    // A longer one is cut to 16 characters.
    state.FileTitle = "ABCDEFGHIJKLMNOPQRST";
    // The title has 20 characters, and Q to T must be dropped: the field ends at byte 16, and
    // writing on would overwrite the alignment bytes 0xAA, 0xBB and 0xCC.
    expected = Bytes({16}) + "ABCDEFGHIJKLMNOP" + Bytes({0xAA, 0xBB, 0xCC}) + Int32(1) + Int32(1);
    EXPECT_EQ(WritePopulation(state, area).substr(0, 28), expected);
}

TEST(PopulationFile, AcceptsEdgeFilesAsTheyStand) {
    // The length byte claims 200, but 19 characters follow it, which fill the title field and the
    // alignment exactly. The reader must limit the length to 16, so XYZ isn't part of the title.
    std::string longTitle = Bytes({200}) + "0123456789abcdefXYZ";  // 16 stored, then alignment
    longTitle += Int32(1) + Int32(1);
    struct Case {
        const char* name;
        std::string file;
        int cols, rows;
        std::string description;
        std::string title;
    };
    const Case cases[] = {
        {"zero description length", Header(1, 1) + Bytes({5}) + Int32(0), 1, 1, "", ""},
        {"negative description length", Header(1, 1) + Bytes({5}) + Int32(-1) + "xyz", 1, 1, "",
         ""},
        {"most negative description length", Header(1, 1) + Bytes({5}) + Int32(kInt32Min), 1, 1, "",
         ""},
        {"bytes after the description", Header(1, 1) + Bytes({5}) + Int32(2) + "okTRAILING", 1, 1,
         "ok", ""},
        {"wider than 1024", Header(1025, 2) + std::string(2050, '\3') + Int32(0), 1025, 2, "", ""},
        {"taller than 1024", Header(1, 3000) + std::string(3000, '\0') + Int32(0), 1, 3000, "", ""},
        {"title length over 16", longTitle + Bytes({0}) + Int32(0), 1, 1, "", "0123456789abcdef"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TReadResult read = ReadPopulation(k.file);
        ASSERT_TRUE(read.Ok());
        EXPECT_EQ(read.Population.cells.ColCount(), k.cols);
        EXPECT_EQ(read.Population.cells.RowCount(), k.rows);
        EXPECT_EQ(read.Population.Description, k.description);

        TArea area;
        TPopulationFileState state;
        // The odd files must also pass through applying: counts above 1024 reach the Area as they
        // are, and the shortened title reaches the state.
        ApplyPopulation(std::move(read.Population), area, state);
        EXPECT_EQ(area.ColCount, k.cols);
        EXPECT_EQ(area.RowCount, k.rows);
        EXPECT_EQ(state.FileTitle, k.title);
    }
}

struct BadFile {
    const char* name;
    std::string file;
    TReadError error;
};

std::vector<BadFile> BadFiles() {
    // Complete up to the last cell, so cases built on it can fail only at the description's length
    // or its bytes.
    const std::string cells2x2 = Header(2, 2) + Bytes({3, 3, 3, 3});
    // The cases follow the parts of the file: header, counts, cells, description. Two negative
    // counts need their own check, since -2 x -3 gives 6 and ten bytes are present. The largest
    // counts multiply to about 4.6e18, which needs 64-bit arithmetic to be compared with the
    // file's size.
    return {
        {"empty", std::string(), TReadError::ShortHeader},
        {"27 bytes", std::string(27, '\0'), TReadError::ShortHeader},
        {"header only", Header(1, 1), TReadError::ShortCells},
        {"40 bytes claiming 2e9 columns", Header(2000000000, 1) + std::string(12, '\0'),
         TReadError::ShortCells},
        {"40 bytes claiming 2e9 x 2e9", Header(2000000000, 2000000000) + std::string(12, '\0'),
         TReadError::ShortCells},
        {"largest counts", Header(kInt32Max, kInt32Max) + std::string(12, '\0'),
         TReadError::ShortCells},
        {"negative columns", Header(-1, 1) + std::string(12, '\0'), TReadError::BadCount},
        {"most negative rows", Header(1, kInt32Min) + std::string(12, '\0'), TReadError::BadCount},
        {"both negative, product present", Header(-2, -3) + std::string(10, '\0'),
         TReadError::BadCount},
        {"zero columns", Header(0, 5) + Int32(0), TReadError::BadCount},
        {"zero rows", Header(5, 0) + Int32(0), TReadError::BadCount},
        {"cells cut short", Header(2, 2) + Bytes({3, 3, 3}), TReadError::ShortCells},
        {"no description length", cells2x2, TReadError::ShortDescription},
        {"description length cut short", cells2x2 + Bytes({1, 0}), TReadError::ShortDescription},
        {"description cut short", cells2x2 + Int32(5) + "abcd", TReadError::ShortDescription},
        {"huge description length", cells2x2 + Int32(kInt32Max) + "abc",
         TReadError::ShortDescription},
    };
}

TEST(PopulationFile, BadFilesFailBeforeAllocatingTheirClaims) {
    for (const BadFile& k : BadFiles()) {
        SCOPED_TRACE(k.name);
        // Declared outside the watched block so that the result can be checked after the watch has
        // ended. What the checks themselves allocate then doesn't count towards the largest
        // request.
        TReadResult read;
        std::size_t largest = 0;
        {
            // A reader that trusted the claim gets a refusal here, not gigabytes.
            probe::TAllocationWatch watch(/*failAbove=*/1 << 20);
            read = ReadPopulation(k.file);
            largest = watch.Largest();
        }
        EXPECT_FALSE(read.Ok());
        EXPECT_EQ(read.Error, k.error);
        // A failed read must not hand over a partly filled population.
        EXPECT_TRUE(read.Population.cells.IsEmpty());
        EXPECT_LT(largest, 4096u);
    }
}

TEST(PopulationFile, StorageThatCannotBeMadeIsAReadFailure) {
    // The file is well formed, with 200 x 200 = 40000 cells, so the refused memory is the only
    // reason to fail. It is built before the watch starts, because this string is itself larger
    // than the limit of 1000.
    const std::string file = Header(200, 200) + std::string(40000, '\3') + Int32(0);
    probe::TAllocationWatch watch(/*failAbove=*/1000);
    // The refusal must come back as an error value; an exception leaving the call would fail the
    // test.
    const TReadResult read = ReadPopulation(file);
    EXPECT_EQ(read.Error, TReadError::OutOfMemory);
}

TEST(PopulationFile, FileWrappersWriteAndReadTheSameBytes) {
    TTempFolder dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.FilePath("a.vorb");

    TArea area;
    SetAreaSize(area);
    area.cells.SetCell(64, 34, {200, 200});  // a read gives Pending the State byte too
    area.Description = AllBytes();
    TPopulationFileState state;
    // Over an existing, longer file: the result holds only the new population.
    WriteFile(path, std::string(5000, 'x'));
    const files::TWriteResult saved = WritePopulationFile(path, state, area);
    ASSERT_TRUE(saved.ok()) << saved.Error;
    // The file must hold exactly what the in-memory writer returns, so the tests of
    // WritePopulation speak for saved files as well.
    EXPECT_EQ(ReadFile(path), WritePopulation(state, area));

    const TReadResult read = ReadPopulationFile(path);
    ASSERT_TRUE(read.Ok());
    // Compares State and Pending of the whole Area, which has the default size, with its one
    // Animal in the last cell, (64, 34).
    EXPECT_EQ(read.Population.cells, area.cells);
    EXPECT_EQ(read.Population.Number, 1);
    EXPECT_EQ(read.Population.Description, AllBytes());
}

TEST(PopulationFile, FileReadFailures) {
    TTempFolder dir;
    ASSERT_TRUE(dir.IsValid());
    auto make = [&](const std::string& name, const std::string& bytes) {
        WriteFile(dir.FilePath(name), bytes);
        return dir.FilePath(name);
    };
    EXPECT_EQ(ReadPopulationFile(dir.FilePath("missing.vorb")).Error, TReadError::CannotOpen);
    // A folder exists but isn't a population file. It must be reported as not opened, and not as a
    // file with a short header.
    EXPECT_EQ(ReadPopulationFile(dir.Path()).Error, TReadError::CannotOpen);

    // Made before the watch starts, so only the reader's own requests are measured.
    const std::string huge = make("huge.vorb", Header(2000000000, 1) + std::string(12, '\0'));
    std::size_t largest = 0;
    TReadError error = TReadError::None;
    {
        probe::TAllocationWatch watch(/*failAbove=*/1 << 20);
        error = ReadPopulationFile(huge).Error;
        largest = watch.Largest();
    }
    EXPECT_EQ(error, TReadError::ShortCells);
    // The bound equals the watch's limit of 1 MiB: reading through a file is allowed more than the
    // 4096 bytes set for a read from memory.
    EXPECT_LT(largest, 1u << 20);

    // The length says 5 and three bytes follow, so header and cells are read in full before the
    // failure.
    const std::string cut = make("cut.vorb", Header(2, 2) + Bytes({3, 3, 3, 3}) + Int32(5) + "abc");
    EXPECT_EQ(ReadPopulationFile(cut).Error, TReadError::ShortDescription);
}

TEST(PopulationFile, ReadsANameThatIsNotUtf8) {
    TTempFolder dir;
    ASSERT_TRUE(dir.IsValid());
    // A lone 0xE9 isn't valid UTF-8, and 0xFF can't occur in it at all. The space and the dot also
    // end the hex escapes, which would otherwise take in further hex digits.
    const std::string path = dir.FilePath("caf\xe9 \xff.vorb");
    WriteFile(path, Header(1, 1) + Bytes({3}) + Int32(0));
    const TReadResult read = ReadPopulationFile(path);
    ASSERT_TRUE(read.Ok()) << static_cast<int>(read.Error);
    EXPECT_EQ(read.Population.Number, 1);
}

TEST(PopulationFile, FailedSaveGivesTheSystemError) {
    TTempFolder dir;
    ASSERT_TRUE(dir.IsValid());
    TArea area;
    SetAreaSize(area);
    TPopulationFileState state;
    // The parent folders don't exist, so the save fails because of the path and not because of the
    // Area or the state.
    const files::TWriteResult saved =
        WritePopulationFile(dir.FilePath("no/such/folder/a.vorb"), state, area);
    EXPECT_EQ(saved.Status, files::TWriteStatus::Failed);
    // The caller gets the errno value itself and can tell a missing folder from, for example, a
    // lack of permission.
    EXPECT_EQ(saved.Error, ENOENT);
}

}  // namespace
}  // namespace vorb

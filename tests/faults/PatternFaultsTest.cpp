// SPDX-License-Identifier: MIT
// Hostile pattern files and special files met by the commands for scripts:
// each ends with exit code 2 and one line, never a hang, a crash or a file
// written.
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QStringList>
#include <fstream>
#include <random>
#include <string>

#include "PatternFormats.h"
#include "ScriptCommands.h"
#include "TempFolder.h"

namespace vorb {
namespace {

// Runs the script commands in this process through RunScriptCommand on files made in a temporary
// folder, and judges them by the exit code and error text they return. One test converts patterns
// with extreme numbers or no proper end; the other passes names that lead to a FIFO, a device or
// an oversized file, first as input, then as output.
class PatternFaults : public test::TTempFolderTest {
protected:
    // Streaming a std::string writes its full length, NUL bytes included, so the random junk
    // arrives intact.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream out(Path(name), std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good());
    }
    TScriptResult Run(const QStringList& arguments) { return RunScriptCommand(arguments, 0); }
    QString Q(const std::string& name) const { return QString::fromStdString(Path(name)); }
};

TEST_F(PatternFaults, HostileFilesAreRefused) {
    std::mt19937 random(5);
    std::string junk(64 << 10, '\0');
    for (char& ch : junk) ch = static_cast<char>(random());
    // Most numbers sit at type limits: 2147483648 is one past a signed 32-bit integer,
    // 9223372036854775808 one past a signed 64-bit one. Coordinates may fit while the extent does
    // not: o2147483647$o! has cells in rows 0 and 2147483647, so 2147483648 rows, and -2000000000
    // to 2000000000 spans 4000000001 columns.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Reason;
    } cases[] = {
        {"huge-xy.rle", "x = 2147483647, y = 2147483647\no!\n", "the pattern is too large"},
        {"huge-64.rle", "x = 9223372036854775807, y = 1\no!\n", "the pattern's x is out of range"},
        {"run-2-31.rle", "x = 1, y = 1\n2147483648o!\n", "the pattern is too large"},
        {"run-2-63.rle", "x = 1, y = 1\n9223372036854775808o!\n", "a run count is too large"},
        {"rows-2-31.rle", "x = 1, y = 1\no2147483647$o!\n", "the pattern is too large"},
        {"no-end.rle", "bo$2bo$3o\n", "the pattern has no header line and does not end with"},
        {"junk.rle", junk, nullptr},
        {"deep.rle", std::string(8 << 20, ' ') + "3o\n\t\n" + std::string(1 << 20, '\n'),
         "the pattern has no header line and does not end with"},
        {"life106-far.lif", "#Life 1.06\n-2000000000 0\n2000000000 0\n",
         "the pattern is too large"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.Name);
        Write(tc.Name, tc.Bytes);
        const TScriptResult result = Run({QStringLiteral("--convert"), Q(tc.Name), Q("out.vorb")});
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_TRUE(result.Error.startsWith(QStringLiteral("vorb: cannot read ")));
        EXPECT_EQ(result.Error.count(QLatin1Char('\n')), 1) << result.Error.toStdString();
        // The junk case expects no particular reason, but the exit code, the prefix and the single
        // line still hold for it.
        if (tc.Reason) {
            EXPECT_TRUE(result.Error.contains(QString::fromUtf8(tc.Reason)))
                << result.Error.toStdString();
        }
        // A nonzero result means out.vorb does not exist. The cases share that name, so a file
        // left by one would fail the later ones too.
        EXPECT_NE(::access(Path("out.vorb").c_str(), F_OK), 0);
    }
}

TEST_F(PatternFaults, SpecialAndOversizedFilesAreNeverRead) {
    // A FIFO with no writer would block a plain open(); a device link reads
    // endlessly; a sparse file past the largest pattern is refused by its size.
    ASSERT_EQ(::mkfifo(Path("fifo.rle").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", Path("zero.rle").c_str()), 0);
    Write("big.rle", "x");
    ASSERT_EQ(
        ::truncate(Path("big.rle").c_str(), static_cast<off_t>(pattern::kMaxPatternFileBytes) + 1),
        0);
    // Declared before the first command and kept to the end, because Released() is asked after the
    // reads and again after the writes.
    const test::TFifoRelease release(Path("fifo.rle"));
    for (const char* name : {"fifo.rle", "zero.rle", "big.rle"}) {
        SCOPED_TRACE(name);
        const TScriptResult result = Run({QStringLiteral("--info"), Q(name)});
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_TRUE(result.Error.endsWith(std::string(name) == "big.rle"
                                              ? QStringLiteral(": the file is too large\n")
                                              : QStringLiteral(": not a regular file\n")))
            << result.Error.toStdString();
    }
    EXPECT_FALSE(release.Released()) << "a read blocked on the FIFO";

    // Nor is anything written into one.
    Write("glider.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    // The glider is a valid pattern, so the refusal has to come from the output name. Writes to
    // /dev/zero succeed and vanish, so only the exit code and message can show that one was
    // refused.
    for (const char* out : {"fifo.rle", "zero.rle"}) {
        SCOPED_TRACE(out);
        const TScriptResult result =
            Run({QStringLiteral("--run"), QStringLiteral("1"), Q("glider.rle"), Q(out)});
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_TRUE(result.Error.endsWith(QStringLiteral(": not a regular file\n")))
            << result.Error.toStdString();
    }
    // lstat() looks at the name itself, so a save that swapped the FIFO for a regular file would
    // show here.
    struct stat st {};
    ASSERT_EQ(::lstat(Path("fifo.rle").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(release.Released()) << "a write blocked on the FIFO";
}

}  // namespace
}  // namespace vorb

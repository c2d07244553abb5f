// SPDX-License-Identifier: MIT
// The commands for scripts: --run, --convert and --info on files in a
// temporary folder, and the bad inputs that end them with exit code 2.
#include "ScriptCommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <set>
#include <utility>

#include "Area.h"
#include "Generation.h"
#include "LanguageTables.h"
#include "PatternFormats.h"
#include "QtPopulationFile.h"
#include "TempHome.h"

namespace vorb {
namespace {

using test::U;

// The pattern reads as cells (1,0), (2,1), (0,2), (1,2) and (2,2), counted as column and row from
// its own 3 x 3 box. Later tests lean on those numbers: the population of 5, and the top cell
// (1,0) used to check centring. A change here moves the expected values in several tests.
const char kGlider[] = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n";

// Commands run inside the test process through RunScriptCommand, which hands back exit code,
// output, error and warning as values, so nothing has to be captured from a terminal. File names
// in the arguments are relative, so the tests rely on the working folder being the temporary one
// that WriteFile and ReadFile use.
class ScriptCommands : public test::TTempHome {
protected:
    // Checks nothing about the result itself, so tests that expect a warning or a refusal in a
    // given language call it directly. Language 0 is English and 1 is Russian.
    TScriptResult Run(std::initializer_list<const char*> arguments, int language = 0) {
        QStringList list;
        for (const char* a : arguments) list.append(U(a));
        // The program would take these arguments for a script command too; without this check a
        // test could pass on arguments that never reach RunScriptCommand in real use.
        EXPECT_TRUE(IsScriptCommand(list));
        return RunScriptCommand(list, language);
    }
    // Requires exit code 0 and an empty error, but leaves Warning unchecked: a conversion that
    // loses characters still passes here. The checks are not fatal, so the result is returned even
    // after a failure.
    TScriptResult MustRun(std::initializer_list<const char*> arguments) {
        TScriptResult result = Run(arguments);
        EXPECT_EQ(result.ExitCode, 0) << result.Error.toStdString();
        EXPECT_TRUE(result.Error.isEmpty());
        return result;
    }
    // A command refused with exit code 2 and that one line.
    TScriptResult MustFail(std::initializer_list<const char*> arguments, const char* error) {
        QStringList list;
        for (const char* a : arguments) list.append(U(a));
        // The error line alone often doesn't tell which row of a table failed, so the joined
        // arguments go into the failure message.
        SCOPED_TRACE(list.join(u' ').toStdString());
        TScriptResult result = RunScriptCommand(list, 0);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Error, U(error));
        return result;
    }
    // Reads a written file back through the program's own pattern reader, so an output check also
    // proves the file can be read. A refusal is reported with its English reason rather than as a
    // bare failure.
    pattern::TPattern ReadPatternFile(const char* name) {
        const QByteArray bytes = ReadFile(U(name));
        pattern::TRefusal error;
        auto p = pattern::ReadPattern(bytes.toStdString(), &error);
        EXPECT_TRUE(p) << name << ": "
                       << lang::PatternRefusalText(static_cast<int>(error.Kind), 0,
                                                   QString::fromStdString(error.Value1),
                                                   QString::fromStdString(error.Value2))
                              .toStdString();
        // The check above doesn't stop the test, so an empty result must not be dereferenced; a
        // default pattern stands in and the caller's comparisons go on from there.
        return p ? std::move(*p) : pattern::TPattern{};
    }
    // Takes the bytes through the .vorb reader. A file that fails to read marks the test as
    // failed, yet its Population is still returned, so later failures in the same test may only
    // follow from this one.
    TPopulation ReadVorb(const char* name) {
        TReadResult read = ReadPopulation(ReadFile(U(name)));
        EXPECT_TRUE(read.Ok()) << name;
        // A return statement doesn't move a member of a local object by itself, hence the explicit
        // move.
        return std::move(read.Population);
    }
};

// Gives live cells as (column, row) pairs relative to the pattern's own box. Position plays no
// part, so two patterns placed differently on the grid compare equal here; placement has to be
// checked separately.
std::set<std::pair<int, int>> Cells(const pattern::TPattern& p) {
    std::set<std::pair<int, int>> cells;
    for (int c = 0; c < p.Width; ++c)
        for (int r = 0; r < p.Height; ++r)
            if (p.IsAlive(c, r)) cells.insert({c, r});
    return cells;
}

TEST_F(ScriptCommands, OnlyTheScriptOptionsAreScriptCommands) {
    EXPECT_TRUE(IsScriptCommand({QStringLiteral("--run=5")}));
    EXPECT_FALSE(IsScriptCommand({}));
    EXPECT_FALSE(IsScriptCommand({QStringLiteral("--help")}));
    // The command has to be the first argument. After a file name, "--info" doesn't turn the line
    // into a script command.
    EXPECT_FALSE(IsScriptCommand({QStringLiteral("glider.vorb"), QStringLiteral("--info")}));
    // "--run=5" counts but "--running" doesn't, so the name must end there or be followed by "=";
    // a plain prefix match would accept both.
    EXPECT_FALSE(IsScriptCommand({QStringLiteral("--running")}));
}

TEST_F(ScriptCommands, ConvertBetweenTheFormats) {
    WriteFile(QStringLiteral("glider.rle"), kGlider);
    // Pattern to pattern keeps the pattern's own box, rule and comments.
    for (const char* out : {"g.cells", "g.lif", "g.life", "g.RLE"}) {
        SCOPED_TRACE(out);
        // The type of the output comes from the ending of its name. "g.RLE" is in the list because
        // the ending must match in capitals as well.
        MustRun({"--convert", "glider.rle", out});
        const pattern::TPattern p = ReadPatternFile(out);
        EXPECT_EQ(p.Width, 3);
        EXPECT_EQ(Cells(p),
                  (std::set<std::pair<int, int>>{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
        EXPECT_EQ(p.Name, "Glider");
    }
    // Both .lif and .life are accepted as endings; this pins down which Life format a .lif gets,
    // since the cell comparison above would pass with another one.
    EXPECT_TRUE(ReadFile(QStringLiteral("g.lif")).startsWith("#Life 1.06\n"));

    // Into a .vorb: the Area a pattern opens in, the pattern centred, the
    // comments in the file's character set.
    MustRun({"--convert", "glider.rle", "g.vorb"});
    const TPopulation vorb = ReadVorb("g.vorb");
    EXPECT_EQ(vorb.cells.ColCount(), 1024);
    EXPECT_EQ(vorb.cells.RowCount(), 1024);
    // Number is the population stored with the cells: five for a glider.
    EXPECT_EQ(vorb.Number, 5);
    // Centring puts the box's corner at (1024 - 3) / 2 = 510 both ways, so the glider's top cell
    // (1,0) lands on column 511, row 510. A freshly opened cell has the first age.
    EXPECT_EQ(vorb.cells.State(511, 510), csAgeFirst);
    EXPECT_EQ(vorb.Description, "Glider");

    // And back out: the .vorb's torus and the cells' box, placed so that
    // every cell opens in its place again.
    MustRun({"--convert", "g.vorb", "back.rle"});
    const pattern::TPattern back = ReadPatternFile("back.rle");
    // The source glider.rle had no grid. The closed model and the width of 1024 come from the
    // .vorb's Area, which has to be written out as a bounded grid to survive the trip.
    EXPECT_EQ(back.Model, amClosed);
    EXPECT_EQ(back.GridWidth, 1024);
    EXPECT_EQ(back.Width, 3);
    // Positions count from the middle of the grid: the box starts at column 510 and the middle is
    // 1024 / 2 = 512, which gives -2, and the same for the rows.
    EXPECT_EQ(back.Position, (std::pair<std::int64_t, std::int64_t>{-2, -2}));
    EXPECT_EQ(Cells(back).size(), 5u);
    MustRun({"--convert", "back.rle", "again.vorb"});
    // Compares whole Areas, so a cell shifted by one column fails here even though the shape and
    // the count of five would still be right.
    EXPECT_TRUE(ReadVorb("again.vorb").cells == vorb.cells);

    // .vorb to .vorb gives the window's Save bytes: the file's own here.
    MustRun({"--convert", "g.vorb", "copy.vorb"});
    EXPECT_EQ(ReadFile(QStringLiteral("copy.vorb")), ReadFile(QStringLiteral("g.vorb")));
}

TEST_F(ScriptCommands, InfoPrintsWhatTheFileHolds) {
    WriteFile(QStringLiteral("torus.rle"), "x = 3, y = 1, rule = B36/S23:T20,10\n3o!\n");
    // The suffix ":T20,10" is split off the rule and shown as model and grid, while the size stays
    // that of the 3 x 1 pattern and not that of the grid.
    EXPECT_EQ(MustRun({"--info", "torus.rle"}).Output,
              U("size: 3x1\npopulation: 3\nrule: B36/S23\nmodel: closed\ngrid: 20x10\n"));
    WriteFile(QStringLiteral("plain.cells"), "!c\n.O\nO.\n");
    // A .cells file here carries no rule or grid, and those lines are left out instead of being
    // filled with defaults.
    EXPECT_EQ(MustRun({"--info", "plain.cells"}).Output, U("size: 2x2\npopulation: 2\n"));
    // A file of another name is read as the pattern it is.
    WriteFile(QStringLiteral("noext"), "#Life 1.06\n0 0\n5 5\n");
    // Life 1.06 has no header with a size, so the box comes from the cells: columns and rows 0 to
    // 5 make 6 x 6.
    EXPECT_EQ(MustRun({"--info", "noext"}).Output, U("size: 6x6\npopulation: 2\n"));
    MustRun({"--convert", "plain.cells", "p.vorb"});
    // For a .vorb the size is that of the Area and not of the cells' box: the 2 x 2 pattern just
    // converted now reports 1024x1024.
    EXPECT_EQ(MustRun({"--info", "p.vorb"}).Output, U("size: 1024x1024\npopulation: 2\n"));
    // A rule in another spelling is shown in the canonical form.
    WriteFile(QStringLiteral("named.rle"), "x = 2, y = 1, rule = highlife\n2o!\n");
    EXPECT_EQ(MustRun({"--info", "named.rle"}).Output,
              U("size: 2x1\npopulation: 2\nrule: B36/S23\n"));
}

TEST_F(ScriptCommands, RunStepsWithTheFilesRuleAndModelOrTheOptions) {
    // A blinker on a bounded 5 x 5 torus: one step turns it.
    WriteFile(QStringLiteral("blinker.rle"), "x = 5, y = 5, rule = B3/S23:T5,5\n2$b3o!\n");
    // "2$b3o" puts the cells in row 2, columns 1 to 3. One step leaves column 2, rows 1 to 3, and
    // the output is cut to the box of the live cells, so three one-letter lines remain of the 5 x
    // 5 grid.
    MustRun({"--run", "1", "blinker.rle", "out.cells"});
    EXPECT_EQ(ReadFile(QStringLiteral("out.cells")), "O\nO\nO\n");
    // Ages advance for survivors, as the window colours them.
    MustRun({"--run=2", "blinker.rle", "out.vorb"});
    TPopulation two = ReadVorb("out.vorb");
    EXPECT_EQ(two.cells.ColCount(), 5);
    // State (2,2) is alive in generations 0, 1 and 2, so its age has gone up twice. Its neighbour
    // (1,2) dies in generation 1 and starts over at the first age when it is reborn.
    EXPECT_EQ(two.cells.State(2, 2), csAgeFirst + 2);  // the centre lived through both
    EXPECT_EQ(two.cells.State(1, 2), csAgeFirst);      // born again in generation 2

    // Any count of threads steps to the same cells.
    {
        QByteArray soup = "x = 64, y = 64, rule = B3/S23:T64,64\n";
        // The standard fixes the output of mt19937 for a given seed, so the soup is the same on
        // each run and platform. The bit is taken with % 2 because the library's distributions may
        // differ between implementations.
        std::mt19937 random(7);
        for (int r = 0; r < 64; ++r) {
            for (int c = 0; c < 64; ++c) soup += random() % 2 ? 'o' : 'b';
            // The last row closes the pattern with "!"; the others end with "$" to go to the next
            // row.
            soup += r < 63 ? "$\n" : "!\n";
        }
        WriteFile(QStringLiteral("soup.rle"), soup);
        // One thread gives the reference result; the runs that follow are compared with it byte
        // for byte, header included.
        MustRun({"--run", "50", "--threads", "1", "soup.rle", "one.rle"});
        // The counts are chosen for their edges: 0 leaves the number to the program, 3 doesn't
        // divide the 64 rows evenly, and 1024 is the upper limit and far more than there are rows.
        for (const char* threads : {"0", "3", "1024"}) {
            MustRun({"--run", "50", "--threads", threads, "soup.rle", "more.rle"});
            EXPECT_EQ(ReadFile(QStringLiteral("more.rle")), ReadFile(QStringLiteral("one.rle")))
                << threads;
        }
        // The thread count is a setting of the whole process, so a command that left its own value
        // behind would change how later tests in this binary run.
        EXPECT_EQ(step::Threads(), 0);  // the process's setting is given back
    }

    // The options win over the file's rule and model; "--" ends the options.
    WriteFile(QStringLiteral("-line.rle"), "x = 3, y = 1\n3o!\n");
    // The file's name starts with a dash, so without "--" it would be taken for an unknown option.
    // The file itself gives neither rule nor model; what comes out can only be from the options.
    MustRun({"--run", "1", "--model", "island", "--rule=B3/S", "--", "-line.rle", "o.rle"});
    const pattern::TPattern p = ReadPatternFile("o.rle");
    EXPECT_EQ(p.Model, amIsland);
    EXPECT_EQ(p.Rule, "B3/S");
    EXPECT_EQ(Cells(p).size(), 2u);  // the ends die, nothing survives without S2, two are born
    // --rule takes the spellings and names other Life programs use.
    for (const auto& [rule, canonical] : {std::pair{"b36s23", "B36/S23"},
                                          {"Seeds", "B2/S"},
                                          {"life without death", "B3/S012345678"}}) {
        SCOPED_TRACE(rule);
        // With no generation to run, the cells stay as they are and just the spelling of the rule
        // is under test.
        MustRun({"--run", "0", "--rule", rule, "--", "-line.rle", "named.rle"});
        EXPECT_EQ(ReadPatternFile("named.rle").Rule, canonical);
    }

    // N = 0 only converts; a dead population stays dead.
    MustRun({"--run", "0", "blinker.rle", "zero.rle"});
    EXPECT_EQ(Cells(ReadPatternFile("zero.rle")).size(), 3u);
    WriteFile(QStringLiteral("dot.rle"), "x = 1, y = 1\no!\n");
    // The single cell dies in the first generation, and 2147483647 is the largest count --run
    // accepts, so this also tries the upper limit.
    MustRun({"--run", "2147483647", "dot.rle", "dead.rle"});
    EXPECT_TRUE(Cells(ReadPatternFile("dead.rle")).empty());
    // Under a rule with B0 an empty Area fills at once, then empties again.
    WriteFile(QStringLiteral("empty.rle"), "x = 0, y = 0, rule = B0/S:P4,3\n!\n");
    MustRun({"--run", "1", "empty.rle", "full.rle"});
    // Each of the 4 x 3 = 12 dead cells has no live neighbours, so B0 brings them all to life. In
    // the next generation S allows no survivor and there is no dead cell left to be born, so the
    // plane is empty.
    EXPECT_EQ(Cells(ReadPatternFile("full.rle")).size(), 12u);
    MustRun({"--run", "2", "empty.rle", "again.rle"});
    EXPECT_TRUE(Cells(ReadPatternFile("again.rle")).empty());
}

// A pattern's refusal is told in the interface language, with its values.
TEST_F(ScriptCommands, PatternRefusalsAreInTheInterfaceLanguage) {
    // The body has one cell, but the header claims 40000 columns against the limit of 32768. The
    // size in the header is what gets refused.
    WriteFile(QStringLiteral("big.rle"), "x = 40000, y = 2\no!\n");
    WriteFile(QStringLiteral("odd.rle"), "x = 1, y = 1, rule = LifeHistory\no!\n");
    EXPECT_EQ(Run({"--info", "big.rle"}, 1).Error,
              U("vorb: не удаётся прочитать big.rle: образец слишком велик (40000 x 2 клеток; "
                "вместе с 8 свободными клетками с каждой стороны он должен поместиться в ареал не "
                "больше 32768 клеток в сторону и 67108864 клеток всего)\n"));
    EXPECT_EQ(Run({"--run", "1", "odd.rle", "o.rle"}, 1).Error,
              U("vorb: не удаётся прочитать odd.rle: правило LifeHistory не является правилом "
                "типа Life\n"));
    // Every kind the reader gives has one line in each language, taking the
    // values the reader gives with it; the bounds it names are the reader's.
    using pattern::TRefusalKind;
    // Ties the table of texts to the reader's list of kinds. The loop below goes by the reader's
    // count, so a kind added on one side alone is noticed here first.
    EXPECT_EQ(lang::PatternRefusalCount, pattern::kRefusalKinds);
    // States how many values the reader supplies for each kind, written out by hand apart from the
    // tables. A new kind that carries a value needs its own case here, because the default expects
    // none.
    const auto values = [](TRefusalKind kind) {
        switch (kind) {
            case TRefusalKind::GridTooLarge:
            case TRefusalKind::TooLargeBox:
                return 2;
            case TRefusalKind::HeaderNotNumber:
            case TRefusalKind::HeaderOutOfRange:
            case TRefusalKind::NegativeSize:
            case TRefusalKind::NotLifeLike:
            case TRefusalKind::FileTooLarge:
            case TRefusalKind::GridUnsupported:
            case TRefusalKind::OtherStates:
                return 1;
            default:
                return 0;
        }
    };
    const QString side = QString::number(pattern::kMaxPatternAreaSide);
    const QString cells = QString::number(pattern::kMaxPatternAreaCells);
    const QString margin = QString::number(pattern::kPatternMargin);
    for (int kind = 0; kind < pattern::kRefusalKinds; ++kind) {
        const auto k = static_cast<TRefusalKind>(kind);
        for (int language : {0, 1}) {
            // This is the raw row with its "%s" places still in it, unlike PatternRefusalText,
            // which fills them in. Counting the places in both languages shows a translation that
            // dropped a value or gained one.
            const QString row = lang::PatternRefusalString(kind, language);
            EXPECT_FALSE(row.isEmpty()) << kind << ' ' << language;
            EXPECT_FALSE(row.contains(QLatin1Char('\n'))) << kind << ' ' << language;
            EXPECT_EQ(row.count(QLatin1String("%s")), values(k)) << kind << ' ' << language;
            const bool box = k == TRefusalKind::GridTooLarge || k == TRefusalKind::TooLargeBox;
            // The limits are typed into the sentences as digits, so changing a constant in the
            // reader without changing both translations fails in this block. TooLarge names the
            // side limit; the two kinds with a box name the total number of cells as well.
            if (box || k == TRefusalKind::TooLarge) {
                EXPECT_TRUE(row.contains(side)) << kind << ' ' << language;
            }
            if (box) {
                EXPECT_TRUE(row.contains(cells)) << kind << ' ' << language;
            }
            if (k == TRefusalKind::TooLargeBox) {
                EXPECT_TRUE(row.contains(margin + QLatin1Char(' '))) << kind << ' ' << language;
            }
        }
    }
    // The English reasons name what was refused.
    const struct {
        TRefusalKind Kind;
        const char* Value1;
        const char* Value2;
        const char* Text;
    } english[] = {
        {TRefusalKind::GridUnsupported, "T0,68", "",
         "the bounded grid :T0,68 is not one the program can make: only a torus (:T) or a "
         "plane (:P), bounded both ways"},
        {TRefusalKind::TooLargeBox, "210515", "183739",
         "the pattern is too large (210515 x 183739 cells; with 8 cells free on each side it "
         "must fit an Area of at most 32768 cells a side and 67108864 cells in all)"},
        {TRefusalKind::NotLifeLike, "B3/S23/G5", "", "the rule B3/S23/G5 is not a Life-like rule"},
    };
    // Filled-in sentences are compared in full here, which also shows that the two values go in
    // the right order: width 210515 before height 183739.
    for (const auto& tc : english)
        EXPECT_EQ(
            lang::PatternRefusalText(static_cast<int>(tc.Kind), 0, QString::fromUtf8(tc.Value1),
                                     QString::fromUtf8(tc.Value2)),
            QString::fromUtf8(tc.Text));
}

TEST_F(ScriptCommands, BadInputEndsWithExitCode2AndOneLine) {
    WriteFile(QStringLiteral("glider.rle"), kGlider);
    // Lacks both the header line and the closing "!". One of them may be missing: a body with a
    // header but no "!" is accepted in another test.
    WriteFile(QStringLiteral("junk.rle"), "bo$2bo$3o");
    // Ten bytes can't even hold the sizes, which a .vorb keeps at offsets 20 and 24.
    WriteFile(QStringLiteral("bad.vorb"), QByteArray(10, '\0'));
    WriteFile(QStringLiteral("odd.rle"), "x = 1, y = 1, rule = B3/S23/G4\no!");
    MakeFolder(QStringLiteral("folder.rle"));
    // Opening a FIFO for reading normally blocks until someone writes to it, so a command that
    // opened this one as an ordinary file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(PathOf(QStringLiteral("fifo.rle")).toLocal8Bit().constData(), 0600), 0);
    // Made read-only by its owner: refused as cp refuses it, even to root.
    for (const char* name : {"locked.rle", "locked.vorb"}) {
        // The known contents let the end of the test tell an untouched file from one that was
        // emptied or overwritten.
        WriteFile(U(name), "old");
        // Root may write to a file of mode 0444 as far as the system is concerned, so "Permission
        // denied" for root as well means the program has to look at the mode bits itself.
        ASSERT_EQ(::chmod(PathOf(U(name)).toLocal8Bit().constData(), 0444), 0);
    }
    // Several rows depend on the order of the checks. The files a, b and c don't exist, yet the
    // complaint is about their number, so arguments are judged before a file is opened. 2147483648
    // is one past the largest 32-bit signed value and must be refused rather than wrap around.
    const struct {
        // An initializer_list only refers to its elements. Their array lives as long as this table
        // because the table is initialised directly from braces; an entry copied somewhere that
        // outlives it would dangle.
        std::initializer_list<const char*> Arguments;
        const char* Error;
    } cases[] = {
        {{"--run"}, "vorb: the option --run needs a value\n"},
        {{"--run", "-1", "glider.rle", "o.rle"},
         "vorb: the number of generations must be a whole number from 0 to 2147483647, not "
         "\"-1\"\n"},
        {{"--run", "2147483648", "glider.rle", "o.rle"},
         "vorb: the number of generations must be a whole number from 0 to 2147483647, not "
         "\"2147483648\"\n"},
        {{"--run", "1e3", "glider.rle", "o.rle"},
         "vorb: the number of generations must be a whole number from 0 to 2147483647, not "
         "\"1e3\"\n"},
        {{"--run", "1", "glider.rle"},
         "vorb: wrong number of file names for --run (see vorb --help)\n"},
        {{"--run=1", "a", "b", "c"},
         "vorb: wrong number of file names for --run (see vorb --help)\n"},
        {{"--info"}, "vorb: wrong number of file names for --info (see vorb --help)\n"},
        {{"--run", "1", "--rule", "B9/S", "glider.rle", "o.rle"},
         "vorb: \"B9/S\" is not a rule such as B3/S23\n"},
        {{"--run", "1", "--rule"}, "vorb: the option --rule needs a value\n"},
        {{"--run", "1", "--rule", "B3/S23", "--rule", "B3/S23", "glider.rle", "o.rle"},
         "vorb: the option --rule is given twice\n"},
        {{"--run", "1", "--threads", "x", "glider.rle", "o.rle"},
         "vorb: the number of threads must be a whole number from 0 (as many as pay) to 1024, "
         "not \"x\"\n"},
        {{"--run", "1", "--threads=1025", "glider.rle", "o.rle"},
         "vorb: the number of threads must be a whole number from 0 (as many as pay) to 1024, "
         "not \"1025\"\n"},
        {{"--run", "1", "--threads", "1", "--threads", "2", "glider.rle", "o.rle"},
         "vorb: the option --threads is given twice\n"},
        {{"--convert", "--threads=2", "glider.rle", "o.rle"},
         "vorb: the option --threads is only for --run\n"},
        {{"--run", "1", "--model", "torus", "glider.rle", "o.rle"},
         "vorb: the model must be closed, horizontal, vertical or island, not \"torus\"\n"},
        {{"--run", "1", "-x", "glider.rle", "o.rle"},
         "vorb: unknown option -x (see vorb --help)\n"},
        {{"--convert", "--model=closed", "glider.rle", "o.rle"},
         "vorb: the option --model is only for --run\n"},
        {{"--convert", "glider.rle", "o.txt"},
         "vorb: o.txt: unknown file type; use .vorb, .rle, .cells, .lif or .life\n"},
        {{"--convert", "missing.rle", "o.rle"},
         "vorb: cannot read missing.rle: No such file or directory\n"},
        {{"--info", "fifo.rle"}, "vorb: cannot read fifo.rle: not a regular file\n"},
        {{"--info", "folder.rle"}, "vorb: cannot read folder.rle: not a regular file\n"},
        {{"--info", "junk.rle"},
         "vorb: cannot read junk.rle: the pattern has no header line and does not end with "
         "\"!\"\n"},
        {{"--info", "bad.vorb"},
         "vorb: cannot read bad.vorb: the file has an incorrect format or is damaged\n"},
        {{"--convert", "odd.rle", "o.vorb"},
         "vorb: cannot read odd.rle: the rule B3/S23/G4 is not a Life-like rule\n"},
        {{"--convert", "glider.rle", "fifo.rle"},
         "vorb: cannot write fifo.rle: not a regular file\n"},
        {{"--convert", "glider.rle", "no/such/o.rle"},
         "vorb: cannot write no/such/o.rle: No such file or directory\n"},
        {{"--convert", "glider.rle", "locked.rle"},
         "vorb: cannot write locked.rle: Permission denied\n"},
        {{"--run", "1", "glider.rle", "locked.vorb"},
         "vorb: cannot write locked.vorb: Permission denied\n"},
    };
    // Output must be empty too: a refused command prints its one line as an error and no partial
    // result.
    for (const auto& tc : cases)
        EXPECT_TRUE(MustFail(tc.Arguments, tc.Error).Output.isEmpty()) << tc.Error;
    // Many rows above name o.rle or o.vorb as the output, so a single check at the end shows that
    // none of them left a file behind.
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("o.rle"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("o.vorb"))));
    // In the stored language's words, and a file name stays one line.
    EXPECT_EQ(Run({"--info", "missing\nname.rle"}, 1).Error,
              U("vorb: не удаётся прочитать missing name.rle: No such file or directory\n"));
    // Only the program's own sentence is translated; the reason that comes from the system is
    // expected in its original words.
    EXPECT_EQ(Run({"--convert", "glider.rle", "locked.rle"}, 1).Error,
              U("vorb: не удаётся записать locked.rle: Permission denied\n"));
    for (const char* name : {"locked.rle", "locked.vorb"}) {
        EXPECT_EQ(ReadFile(U(name)), QByteArray("old")) << name;
        struct stat st {};
        ASSERT_EQ(::stat(PathOf(U(name)).toLocal8Bit().constData(), &st), 0);
        // The mask drops the bits for the file type and keeps the permissions with the set-id and
        // sticky bits, so a file replaced by a new one with other permissions would show.
        EXPECT_EQ(st.st_mode & 07777, 0444u) << name;
    }
    EXPECT_TRUE(QDir(Root()).entryList({QStringLiteral(".locked*")}, QDir::Hidden).isEmpty());
}

// --info refuses what --run refuses: a rule, grid or cells the program cannot
// run, with the reason, never a population counted from other states.
TEST_F(ScriptCommands, InfoRefusesWhatCannotRun) {
    // The second row has no rule in its header, so the refusal must come from reading the cells:
    // "A" is a live cell, "C" a further state. In the first row both are wrong, and the rule is
    // the one reported.
    const struct {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"x = 5, y = 1, rule = LifeHistory\n.2A.C!",
         "the rule LifeHistory is not a Life-like rule"},
        {"x = 5, y = 1\n.2A.C!",
         "the pattern holds cells of a state other than alive or dead (\"C\"), which no "
         "Life-like rule has"},
        {"x = 3, y = 1, rule = 345/3/6\n3o!", "the rule 345/3/6 is not a Life-like rule"},
        {"x = 3, y = 1, rule = B3/S23:T0,68\n3o!",
         "the bounded grid :T0,68 is not one the program can make: only a torus (:T) or a plane "
         "(:P), bounded both ways"},
        {"x = 210515, y = 183739\no!",
         "the pattern is too large (210515 x 183739 cells; with 8 cells free on each side it "
         "must fit an Area of at most 32768 cells a side and 67108864 cells in all)"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.Text);
        WriteFile(QStringLiteral("in.rle"), tc.Text);
        // Both commands must give the same sentence, which holds as long as the refusal comes from
        // reading the file and not from preparing to run it.
        for (bool info : {true, false}) {
            const TScriptResult result =
                info ? Run({"--info", "in.rle"}) : Run({"--run", "1", "in.rle", "out.rle"});
            EXPECT_EQ(result.ExitCode, 2);
            EXPECT_EQ(result.Error, U("vorb: cannot read in.rle: ") + U(tc.Error) + u'\n');
            EXPECT_TRUE(result.Output.isEmpty());
        }
    }
    // In Russian as well.
    WriteFile(QStringLiteral("tube.rle"), "x = 3, y = 1, rule = B3/S23:T68,0\n3o!");
    // A side of 0 means unbounded in that direction. The table has 0 as the width; here it is the
    // height, so both ways of being bounded in one direction are covered.
    EXPECT_EQ(Run({"--info", "tube.rle"}, 1).Error,
              U("vorb: не удаётся прочитать tube.rle: ограниченное поле :T68,0 программа создать "
                "не может: только тор (:T) или плоскость (:P), ограниченные в обе стороны\n"));
}

// --size gives a pattern without a grid of its own the Area's size; what
// cannot be that size is refused with the reason.
TEST_F(ScriptCommands, SizeChoosesThePatternsArea) {
    WriteFile(QStringLiteral("glider.rle"), kGlider);
    WriteFile(QStringLiteral("torus.rle"), "x = 3, y = 1, rule = B3/S23:T20,10\n3o!\n");
    MustRun({"--convert", "--size", "100x50", "glider.rle", "g.vorb"});
    TPopulation vorb = ReadVorb("g.vorb");
    EXPECT_EQ(vorb.cells.ColCount(), 100);
    EXPECT_EQ(vorb.cells.RowCount(), 50);
    // The box starts at column (100 - 3) / 2 = 48 and row (50 - 3) / 2 = 23, both rounded down, so
    // the glider's top cell (1,0) is at (49,23).
    EXPECT_EQ(vorb.cells.State(49, 23), csAgeFirst);  // the glider centred
    // Four generations carry a glider one cell along the diagonal and give it back its shape, so
    // five cells must remain. The capital "X" in the size is accepted like the small one.
    MustRun({"--run", "4", "--size=8X8", "--model", "closed", "glider.rle", "g.rle"});
    const pattern::TPattern run = ReadPatternFile("g.rle");
    EXPECT_EQ(run.GridWidth, 8);
    EXPECT_EQ(Cells(run).size(), 5u);
    // A pattern converted to a pattern with a size is the Area's.
    MustRun({"--convert", "--size", "40x30", "glider.rle", "in-area.rle"});
    // The glider alone would be written without a grid. Given a size, the output must carry that
    // size, or the choice would be lost when the file is opened again.
    EXPECT_EQ(ReadPatternFile("in-area.rle").GridWidth, 40);

    // Needed by a row below: a .vorb already has an Area, so giving --size with it is refused.
    MustRun({"--convert", "glider.rle", "plain.vorb"});
    // 9000x9000 keeps both sides under 32768 but makes 81000000 cells, over the total of 67108864.
    // The side of twenty nines doesn't fit in 64 bits and must still be called too large, not a
    // malformed size. 2x9 is tall enough for the 3 x 3 glider but one column too narrow.
    const struct {
        std::initializer_list<const char*> Arguments;
        const char* Error;
    } cases[] = {
        {{"--run", "1", "--size", "0x5", "glider.rle", "o.rle"},
         "vorb: the size 0x5 has a side of 0 cells\n"},
        {{"--run", "1", "--size", "64", "glider.rle", "o.rle"},
         "vorb: the size must be WIDTHxHEIGHT in cells, such as 1024x1024, not \"64\"\n"},
        {{"--run", "1", "--size", "64x", "glider.rle", "o.rle"},
         "vorb: the size must be WIDTHxHEIGHT in cells, such as 1024x1024, not \"64x\"\n"},
        {{"--run", "1", "--size=-4x4", "glider.rle", "o.rle"},
         "vorb: the size must be WIDTHxHEIGHT in cells, such as 1024x1024, not \"-4x4\"\n"},
        {{"--run", "1", "--size", "40000x10", "glider.rle", "o.rle"},
         "vorb: the size 40000x10 is larger than the largest Area, 32768 cells a side and "
         "67108864 cells in all\n"},
        {{"--run", "1", "--size", "9000x9000", "glider.rle", "o.rle"},
         "vorb: the size 9000x9000 is larger than the largest Area, 32768 cells a side and "
         "67108864 cells in all\n"},
        {{"--run", "1", "--size", "99999999999999999999x1", "glider.rle", "o.rle"},
         "vorb: the size 99999999999999999999x1 is larger than the largest Area, 32768 cells a "
         "side and 67108864 cells in all\n"},
        {{"--convert", "--size", "2x9", "glider.rle", "o.rle"},
         "vorb: the size 2x9 is too small for the pattern, which is 3x3 cells\n"},
        {{"--convert", "--size", "100x100", "torus.rle", "o.rle"},
         "vorb: torus.rle has a size of its own (a bounded grid, or the Area of a .vorb file); "
         "--size is only for a pattern without one\n"},
        {{"--convert", "--size", "100x100", "plain.vorb", "o.rle"},
         "vorb: plain.vorb has a size of its own (a bounded grid, or the Area of a .vorb file); "
         "--size is only for a pattern without one\n"},
        {{"--info", "--size", "5x5", "glider.rle"},
         "vorb: the option --size is only for --run and --convert\n"},
        {{"--run", "1", "--size", "5x5", "--size", "5x5", "glider.rle", "o.rle"},
         "vorb: the option --size is given twice\n"},
    };
    for (const auto& tc : cases) MustFail(tc.Arguments, tc.Error);
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("o.rle"))));
}

// What a pattern carries comes back out: its position, the kind of every
// comment line and its UTF-8 text, through --convert and --run alike; only a
// .vorb Description keeps to Windows-1251, and says so when that loses a
// character.
TEST_F(ScriptCommands, WhatAPatternCarriesIsKept) {
    // The text is given as UTF-8 bytes, so the test doesn't depend on how this source file is
    // encoded. A hex escape swallows any hex digits right after it, so mind the character that
    // follows when editing. On the 20 x 10 plane, Pos=-9,-4 is column 1, row 1, since positions
    // count from the middle.
    const char kCarried[] =
        "#N \xe6\xbb\x91\xe7\xbf\x94\xe6\x9c\xba Glider\n#O Richard K. Guy\n"
        "#C \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n#CXRLE Pos=-9,-4\n"
        "x = 3, y = 3, rule = B3/S23:P20,10\nbo$2bo$3o!\n";
    WriteFile(QStringLiteral("carried.rle"), kCarried);
    MustRun({"--convert", "carried.rle", "copy.rle"});
    // The comparison covers the whole file, so the order of the comment lines, the spelling of the
    // header and the line breaks have to match as well as the cells.
    EXPECT_EQ(ReadFile(QStringLiteral("copy.rle")), QByteArray(kCarried));
    MustRun({"--convert", "carried.rle", "copy.cells"});
    // The kinds of comment become "!Name:", "!Author:" and a bare "!" in this format, and the text
    // after them stays UTF-8.
    EXPECT_TRUE(ReadFile(QStringLiteral("copy.cells"))
                    .startsWith("!Name: \xe6\xbb\x91\xe7\xbf\x94\xe6\x9c\xba Glider\n"
                                "!Author: Richard K. Guy\n"
                                "!\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n"));
    // No generation moves a still life: the same file back from --run.
    WriteFile(QStringLiteral("block.rle"),
              "#N Block\n#C \xe2\x96\xa0\n#CXRLE Pos=-10,-5\nx = 2, y = 2, rule = B3/S23:P20,10\n"
              "2o$2o!\n");
    // Pos=-10,-5 puts the block in the very corner of the 20 x 10 plane. Its four cells have three
    // neighbours each and survive there, so a difference in the output can only come from what
    // --run does with the position, rule or comments.
    MustRun({"--run", "3", "block.rle", "run.rle"});
    EXPECT_EQ(ReadFile(QStringLiteral("run.rle")), ReadFile(QStringLiteral("block.rle")));
    // A body without its "!" is the pattern so far, as other Life programs read it.
    WriteFile(QStringLiteral("open.rle"), "x = 3, y = 3\nbo$2bo$3o\n");
    // The header line is what makes this acceptable; junk.rle in another test has the same shape
    // with neither header nor "!" and is refused.
    EXPECT_EQ(MustRun({"--info", "open.rle"}).Output, U("size: 3x3\npopulation: 5\n"));

    // Into a .vorb: the Cyrillic is kept, the rest lost, with a warning.
    const TScriptResult lossy = Run({"--convert", "carried.rle", "c.vorb"});
    // Losing characters isn't a failure: the exit code stays 0, the file is written, and the
    // notice goes into Warning, apart from Error.
    EXPECT_EQ(lossy.ExitCode, 0);
    EXPECT_EQ(lossy.Warning,
              U("vorb: warning: c.vorb: a .vorb Description holds only the characters of "
                "Windows-1251; each other one is written as \"?\"\n"));
    // The three Chinese characters take nine bytes in UTF-8 but give three question marks, one per
    // character. The comment lines are joined by line breaks without their "#N", "#O" and "#C",
    // and the Russian word is now six bytes, one per letter.
    EXPECT_EQ(ReadVorb("c.vorb").Description,
              "??? Glider\nRichard K. Guy\n\xcf\xf0\xe8\xe2\xe5\xf2");
    EXPECT_EQ(Run({"--run", "1", "carried.rle", "c.vorb"}, 1).Warning,
              U("vorb: предупреждение: c.vorb: описание файла .vorb хранит только символы "
                "Windows-1251; каждый другой символ записан как \"?\"\n"));
    // Neither direction may warn without a loss: open.rle has no comments, and what c.vorb holds
    // already fits its own character set.
    EXPECT_TRUE(Run({"--convert", "open.rle", "b.vorb"}).Warning.isEmpty());
    EXPECT_TRUE(Run({"--convert", "c.vorb", "c.rle"}).Warning.isEmpty());
}

// What the program writes, it reads: a full 4000 x 4000 square is a small
// RLE but a Life 1.06 file past the largest pattern file, refused unwritten.
TEST_F(ScriptCommands, PatternTooLargeToReadBackIsNotWritten) {
    QByteArray rle = "x = 4000, y = 4000\n";
    // A row takes 7 bytes, so the whole square of 16000000 cells is about 28 KB of input.
    for (int r = 0; r < 4000; ++r) rle += r + 1 < 4000 ? "4000o$\n" : "4000o!\n";
    WriteFile(QStringLiteral("full.rle"), rle);
    // Life 1.06 spends a line on each live cell. Under 128 MiB, 16000000 lines could average about
    // 8.4 bytes, while a pair of four-digit coordinates with its space and line break takes 10.
    const TScriptResult result = Run({"--convert", "full.rle", "full.lif"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Error, U("vorb: cannot write full.lif: the file would be larger than 128 MiB, "
                              "the most a pattern file is read back\n"));
    // The size has to be known to be too large before the target appears, or a cut-off file would
    // be left under the requested name.
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("full.lif"))));
    // The same cells fit in this format at one character each plus line breaks, about 16 MB, which
    // shows that the limit is on the file's size and not on the number of cells.
    MustRun({"--convert", "full.rle", "full.cells"});
    EXPECT_EQ(ReadPatternFile("full.cells").Width, 4000);
}

// A .vorb is read as it goes, as the window reads it: a large file whose
// header does not match its length is damaged, found before its cells are
// read, whatever its size.
TEST_F(ScriptCommands, LargeDamagedVorbIsFoundDamagedWithoutReadingIt) {
    // 40000 x 40000 cells and nothing after them: no description length.
    const std::int64_t cells = std::int64_t{40000} * 40000;
    // The sizes go at offsets 20 and 24 of this 28-byte header, and the cells follow it at one
    // byte each.
    QByteArray header(28, '\0');
    const auto put = [&](int at, std::int32_t v) {
        // Writes the value lowest byte first whatever the machine's own order: 40000 is 0x9c40, so
        // the bytes are 40 9c 00 00.
        for (int i = 0; i < 4; ++i) header[at + i] = char((v >> (8 * i)) & 0xff);
    };
    put(20, 40000);
    put(24, 40000);
    WriteFile(QStringLiteral("sparse.vorb"), header);
    // Extending the file this way writes no data. It gets a length of 1600000028 bytes, and on
    // file systems with sparse files it takes up almost no disk space, so the test stays quick if
    // the program doesn't read the cells.
    ASSERT_EQ(
        ::truncate(PathOf(QStringLiteral("sparse.vorb")).toLocal8Bit().constData(), 28 + cells), 0);
    for (const char* command : {"--info", "--convert"}) {
        SCOPED_TRACE(command);
        // The conversion to std::string makes this compare the text; two plain character pointers
        // would be compared by address. The branches differ because --info takes one file name and
        // --convert two.
        const TScriptResult result = command == std::string("--info")
                                         ? Run({command, "sparse.vorb"})
                                         : Run({command, "sparse.vorb", "o.rle"});
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Error,
                  U("vorb: cannot read sparse.vorb: the file has an incorrect format or is "
                    "damaged\n"));
    }
}

}  // namespace
}  // namespace vorb

// SPDX-License-Identifier: MIT
// Writes the large seeds of the pattern, population and settings targets
// through the program's own writers (WritePattern, WritePopulation, the
// settings store), so that the fuzzers start from files of tens of KiB as the
// program makes them and mutate towards the readers' limits from there.
//
//   fuzz_seed_writer <corpus folder>
//
// The cells come from a fixed pseudo-random sequence: every run writes the
// same bytes.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "Appearance.h"
#include "Area.h"
#include "PatternFormats.h"
#include "QtFileNames.h"
#include "QtPopulationFile.h"
#include "QtWindows1251.h"
#include "Settings.h"

namespace vorb::fuzz {
namespace {

using pattern::TFormat;
using pattern::TPattern;

// splitmix64: the same numbers on every platform and library.
class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint64_t m_state;
};

QString g_out;

void Save(const char* target, const char* name, std::string_view bytes) {
    const QString folder = g_out + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
        std::exit(1);
    }
}

// ---- pattern ----

TPattern Blank(int width, int height) {
    TPattern p;
    p.Width = width;
    p.Height = height;
    p.Alive.assign(static_cast<std::size_t>(width) * height, 0);
    return p;
}

void Set(TPattern& p, int c, int r) {
    p.Alive[static_cast<std::size_t>(c) * p.Height + r] = 1;
}

void Soup(TPattern& p, TRandom& random, int percent) {
    for (int c = 0; c < p.Width; ++c)
        for (int r = 0; r < p.Height; ++r)
            if (random.Chance(percent)) Set(p, c, r);
}

// Rows drawn whole or in long stretches: the runs' counts grow large.
void LongRuns(TPattern& p, TRandom& random, int everyRows) {
    for (int r = 0; r < p.Height; r += everyRows) {
        const int from = random.Below(p.Width / 4 + 1);
        const int to = p.Width - random.Below(p.Width / 4 + 1);
        for (int c = from; c < to; ++c) Set(p, c, r);
    }
}

void WritePatterns() {
    TRandom random(1);

    // A soup on a torus, its place given by #CXRLE, with rows of long runs.
    TPattern torus = Blank(300, 200);
    Soup(torus, random, 22);
    LongRuns(torus, random, 9);
    torus.Rule = "B36/S23";
    torus.Model = amClosed;
    torus.GridWidth = 1024;
    torus.GridHeight = 512;
    torus.Description = "Soup on a torus\nwith rows of long runs\n\nits place from #CXRLE";
    Save("pattern", "written-torus-soup.rle",
         "#CXRLE Pos=-512,-256 Gen=0\n" + pattern::WritePattern(torus, TFormat::Rle));

    // As wide as a pattern may be, on a bounded plane, every row a long run.
    TPattern wide = Blank(pattern::kMaxPatternSide, 24);
    LongRuns(wide, random, 1);
    wide.Rule = "23/3";
    wide.Model = amIsland;
    wide.GridWidth = pattern::kMaxPatternAreaSide;
    wide.GridHeight = 64;
    Save("pattern", "written-widest.rle", pattern::WritePattern(wide, TFormat::Rle));

    // As tall as a pattern may be: one column, alive every other row, so
    // RLE writes thousands of short lines.
    TPattern tall = Blank(1, pattern::kMaxPatternSide);
    for (int r = 0; r < tall.Height; r += 2) Set(tall, 0, r);
    tall.Rule = "B3/S23";
    Save("pattern", "written-tallest.rle", pattern::WritePattern(tall, TFormat::Rle));

    // A box whose Area with its margins is exactly kMaxPatternAreaCells.
    TPattern box =
        Blank(pattern::kMaxPatternSide,
              static_cast<int>(pattern::kMaxPatternAreaCells / pattern::kMaxPatternAreaSide -
                               2 * pattern::kPatternMargin));
    Set(box, 0, 0);
    Set(box, box.Width - 1, box.Height - 1);
    Save("pattern", "written-largest-box.rle", pattern::WritePattern(box, TFormat::Rle));

    // A bounded grid of exactly kMaxPatternAreaCells, a glider at its corner.
    TPattern grid = Blank(3, 3);
    for (auto [c, r] : {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}) Set(grid, c, r);
    grid.Rule = "B3/S23";
    grid.Model = amClosed;
    grid.GridWidth = pattern::kMaxPatternAreaSide;
    grid.GridHeight =
        static_cast<int>(pattern::kMaxPatternAreaCells / pattern::kMaxPatternAreaSide);
    Save("pattern", "written-largest-grid.rle",
         "#CXRLE Pos=-16384,-1024\n" + pattern::WritePattern(grid, TFormat::Rle));

    TPattern plain = Blank(230, 180);
    Soup(plain, random, 30);
    plain.Description = "Name: Soup\nA plaintext soup of 230 x 180 cells";
    Save("pattern", "written-soup.cells", pattern::WritePattern(plain, TFormat::Plaintext));

    // One row as wide as a pattern may be.
    TPattern line = Blank(pattern::kMaxPatternSide, 1);
    for (int c = 0; c < line.Width; ++c)
        if (c % 7 != 3) Set(line, c, 0);
    line.Description = "Name: Widest line";
    Save("pattern", "written-widest.cells", pattern::WritePattern(line, TFormat::Plaintext));

    TPattern scatter = Blank(1000, 1000);
    for (int i = 0; i < 4000; ++i) {
        // One after the other: the order of a call's arguments is the compiler's.
        const int c = random.Below(1000);
        Set(scatter, c, random.Below(1000));
    }
    scatter.Description = "Four thousand scattered cells";
    Save("pattern", "written-scatter.lif", pattern::WritePattern(scatter, TFormat::Life106));

    // Life 1.05 has no writer of its own (it is written as 1.06): its blocks
    // are the plaintext writer's rows, placed by #P lines around the origin.
    std::string life105 = "#Life 1.05\n#D Blocks of soup\n#D placed around the origin\n#N\n";
    for (int block = 0; block < 9; ++block) {
        TPattern soup = Blank(70, 45);
        Soup(soup, random, 35);
        life105 += "#P " + std::to_string((block % 3 - 1) * 300 - 35) + ' ' +
                   std::to_string((block / 3 - 1) * 200 - 22) + '\n';
        life105 += pattern::WritePattern(soup, TFormat::Plaintext);
    }
    Save("pattern", "written-blocks.lif", life105);
}

// ---- population ----

std::string Cyrillic(int characters) {
    static const QString words = QString::fromUtf8(
        "Популяция на торе, описание в кодировке Windows-1251. "
        "Population on a torus, described in Windows-1251.\r\n");
    QString text;
    while (text.size() < characters) text += words;
    return EncodeWindows1251(QStringView(text).left(characters));
}

void SavePopulation(const char* name, TArea& area, const char* title,
                    std::array<std::uint8_t, 3> alignment) {
    area.cells.Resize(area.ColCount, area.RowCount);
    TPopulationFileState state;
    state.FileTitle = title;
    state.Header.Alignment = alignment;
    const std::string bytes = WritePopulation(state, area);
    Save("population", name, bytes);
}

void WritePopulations() {
    TRandom random(2);

    // Every code: mostly empty, living cells of all ages, vacated and born ones.
    TArea soup;
    soup.ColCount = 210;
    soup.RowCount = 240;
    soup.cells.Resize(soup.ColCount, soup.RowCount);
    for (int c = 0; c < soup.ColCount; ++c) {
        for (int r = 0; r < soup.RowCount; ++r) {
            if (!random.Chance(35)) continue;
            const int kind = random.Below(20);
            const std::uint8_t code =
                kind == 0   ? csVacate
                : kind == 1 ? csBorn
                : kind == 2 ? static_cast<std::uint8_t>(254 + random.Below(2))
                            : static_cast<std::uint8_t>(csAgeFirst + random.Below(csAgeLast - 2));
            soup.cells.SetCell(c, r, {code, code});
        }
    }
    soup.Description = Cyrillic(4000);
    SavePopulation("written-soup.vorb", soup, "Soup of all ages", {1, 1, 0});

    // One column nearly as tall as a seed of under 64 KiB allows.
    TArea column;
    column.ColCount = 1;
    column.RowCount = 65400;
    column.cells.Resize(column.ColCount, column.RowCount);
    for (int r = 0; r < column.RowCount; r += 1 + random.Below(5))
        column.cells.SetCell(0, r, {csAgeFirst, csAgeFirst});
    SavePopulation("written-column.vorb", column, "Column", {3, 0, 0});

    // One row, its ends joined.
    TArea row;
    row.ColCount = 65000;
    row.RowCount = 1;
    row.cells.Resize(row.ColCount, row.RowCount);
    for (int c = 0; c < row.ColCount; ++c)
        if (random.Chance(60)) row.cells.SetCell(c, 0, {csAgeFirst, csAgeFirst});
    row.Description = "A row of 65000 cells";
    SavePopulation("written-row.vorb", row, "A row whose title runs past sixteen", {2, 0, 0});

    // The Properties dialog's largest square side is 1024: a thin band of it.
    TArea band;
    band.ColCount = 1024;
    band.RowCount = 24;
    band.cells.Resize(band.ColCount, band.RowCount);
    for (int c = 0; c < band.ColCount; ++c)
        for (int r = 0; r < band.RowCount; ++r)
            if (random.Chance(40)) band.cells.SetCell(c, r, {csAgeFirst, csAgeFirst});
    band.Description = Cyrillic(2000);
    SavePopulation("written-band.vorb", band, "0123456789abcdef", {0, 1, 0});
}

// ---- settings ----

// The store's file after write has run on an empty store.
template <class Write>
void SaveSettings(const char* name, Write&& write) {
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    {
        TSettingsStore store;
        write(store);
        store.Flush();
    }
    QFile file(SettingsFilePath());
    qputenv("XDG_CONFIG_HOME", saved);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the settings store wrote no file for %s\n", name);
        std::exit(1);
    }
    const QByteArray bytes = file.readAll();
    Save("settings", name, std::string_view(bytes.constData(), bytes.size()));
}

void WriteSettings() {
    TRandom random(3);

    // Far more recent files than are kept, most of them unlike, some twice
    // or relative, with Cyrillic and with names that are not UTF-8.
    TStoredSettings many;
    many.BackgroundFile = QStringLiteral("a.vorb");  // in the fuzzers' working folder
    many.InterfaceLanguage = 1;
    many.Grid = true;
    many.WindowLeft = 40;
    many.WindowTop = 30;
    many.WindowWidth = 1200;
    many.WindowHeight = 800;
    many.PopulationGraph = true;
    for (int i = 0; many.RecentFiles.size() < 600; ++i) {
        QString path;
        switch (random.Below(6)) {
            case 0:
                path = QString::fromUtf8("/home/user/Популяции/soup-%1.vorb").arg(i);
                break;
            case 1:
                path =
                    DecodeFileName(QByteArray("/home/user/\xcf\xee\xef\xf3\xeb\xff\xf6\xe8\xe8/") +
                                   QByteArray::number(i) + ".vorb");
                break;
            case 2:
                path = QStringLiteral("relative/pattern-%1.rle").arg(i);
                break;
            case 3:
                path =
                    many.RecentFiles.isEmpty()
                        ? QStringLiteral("/tmp/first.vorb")
                        : many.RecentFiles[random.Below(static_cast<int>(many.RecentFiles.size()))];
                break;
            default:
                path = QStringLiteral("/home/user/Patterns/a folder with blanks/../gun-%1.cells")
                           .arg(i);
                break;
        }
        many.RecentFiles.append(path);
    }
    SaveSettings("written-recent-many.conf", [&](TSettingsStore& store) { store.WriteAll(many); });

    // Every value at the edge its load check allows.
    TStoredSettings edges;
    edges.BackgroundFile = QStringLiteral("two words.vorb");
    edges.AnimalColor = 0xFFFFFF;
    edges.AreaColor = 0;
    edges.AnimalSize = kMaxAnimalSize;
    edges.Model = amVertClosed;
    edges.ColorEach = true;
    edges.PopupOn = false;
    edges.WindowLeft = -kWindowExtent;
    edges.WindowTop = kWindowExtent;
    edges.WindowWidth = kWindowExtent;
    edges.WindowHeight = 1;
    edges.WindowMaximized = true;
    for (int i = 0; i < kMaxRecentFiles; ++i)
        edges.RecentFiles.append(QStringLiteral("/") + QString(200 + i, QLatin1Char('x')));
    SaveSettings("written-edges.conf", [&](TSettingsStore& store) { store.WriteAll(edges); });

    // Values just past what the load checks allow, written one by one.
    SaveSettings("written-past-edges.conf", [&](TSettingsStore& store) {
        store.WriteAll(TStoredSettings{});
        store.WriteInteger(TSetting::Interface, 2);
        store.WriteInteger(TSetting::AnimalSize, kMaxAnimalSize + 1);
        store.WriteInteger(TSetting::AreaModel, 0x104);
        store.WriteInteger(TSetting::WindowLeft, -kWindowExtent - 1);
        store.WriteInteger(TSetting::WindowTop, kWindowExtent + 1);
        store.WriteInteger(TSetting::WindowWidth, 0);
        store.WriteInteger(TSetting::WindowHeight, kWindowExtent + 1);
        store.WriteInteger(TSetting::AnimalColor, -1);
        store.WriteText(TSetting::BackgroundFile, QString(3000, QLatin1Char('b')));
        store.WriteBoolean(TSetting::Background, true);
    });
}

}  // namespace
}  // namespace vorb::fuzz

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    vorb::fuzz::g_out = QString::fromLocal8Bit(argv[1]);
    vorb::fuzz::WritePatterns();
    vorb::fuzz::WritePopulations();
    vorb::fuzz::WriteSettings();
    return 0;
}

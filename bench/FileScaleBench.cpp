// SPDX-License-Identifier: MIT
// A 4096 x 4096 population file (16 M cells) through the main window: open,
// a few generations, save; with the process's peak memory.
//
//   QT_QPA_PLATFORM=offscreen build/bench/file_scale_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "Generation.h"
#include "QtPopulationFile.h"
#include "TFMainProbe.h"

using namespace vorb;

namespace {

// The kernel's high-water mark of resident memory, parsed from the VmHWM line: "VmHWM:    2048 kB"
// loses its first six characters, is trimmed to "2048 kB" and gives 2048. The result is -1 if the
// file can't be opened or has no such line.
long PeakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed; a platform set by the caller is kept.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.vorb"));
    constexpr int kSide = 4096;
    {
        TArea soup;
        soup.ColCount = soup.RowCount = kSide;
        SetAreaSize(soup);
        std::mt19937 rng(3);
        for (int c = 0; c < kSide; ++c) {
            std::uint8_t* column = soup.cells.MutableStateColumn(c);
            // Two random bits, both zero one time in four, so about a quarter of the cells start
            // with State 3.
            for (int r = 0; r < kSide; ++r) column[r] = (rng() & 3) == 0 ? 3 : 0;
        }
        TPopulationFileState state;
        if (!WritePopulationFile(path, state, soup)) return 1;
    }
    // A high-water mark never falls, so this figure already holds the soup built and written
    // above, even though the block has released it.
    const long before = PeakKilobytes();
    TFMain w;
    w.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    TFMainProbe::Files(w).SetChosenFile(path);
    TFMainProbe::Files(w).LoadPopulation();
    // Handled before the clock is read, so events the load has queued count towards the open time.
    QApplication::processEvents();
    const double open = clock.nsecsElapsed() / 1e6;
    clock.restart();
    constexpr int kGenerations = 10;
    for (int g = 0; g < kGenerations; ++g) TFMainProbe::RunLoop(w).Next();
    const double run = clock.nsecsElapsed() / 1e6 / kGenerations;
    clock.restart();
    // Goes to a second name in the temporary folder; a failed write ends the program before any
    // figure is printed.
    if (!WritePopulationFile(dir.filePath(QStringLiteral("saved.vorb")),
                             TFMainProbe::Document(w).FileState, TFMainProbe::Area(w)))
        return 1;
    const double save = clock.nsecsElapsed() / 1e6;
    std::printf(
        "4096x4096: open %.0f ms, %.1f ms per generation, save %.0f ms; "
        "peak %.1f MB (%.1f MB before the window), Number %d\n",
        open, run, save, PeakKilobytes() / 1024.0, before / 1024.0, TFMainProbe::Area(w).Number);
    return 0;
}

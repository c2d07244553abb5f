// SPDX-License-Identifier: MIT
// Generations per second of a Run in the real main window (Delay 0, the
// repaint included), the share of time spent outside the core step, the Stop
// latency of a large run, and the process's peak memory with the largest Area.
// The runs are measured with the population graph hidden and shown.
//
//   QT_QPA_PLATFORM=offscreen build/bench/window_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <random>

#include "DialogControls.h"
#include "Generation.h"
#include "PopulationHistory.h"
#include "TFMainProbe.h"

using namespace vorb;

namespace {

long PeakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

// The fixed seed gives the same soup for the same size on each call, with about half the cells
// alive, and 1000 generations let it settle. Generation then goes back to 0, because MeasureRun
// reads it after the run as the number of generations done.
void SettledSoup(TArea& area, int cols, int rows) {
    area.ColCount = cols;
    area.RowCount = rows;
    area.Model = amClosed;
    SetAreaSize(area);
    std::mt19937 rng(7);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) area.cells.SetState(c, r, (rng() & 1) ? 3 : 0);
    for (int g = 0; g < 1000; ++g) ComputeNextGeneration(area, true);
    area.Generation = 0;
    area.Number = CountAnimals(area.cells);
}

// Core step alone on a copy, for the same number of generations.
double CoreSeconds(const TArea& start, int generations) {
    // The step works in place, so it runs on a copy and the caller's start stays as it was.
    TArea area = start;
    const auto t0 = std::chrono::steady_clock::now();
    for (int g = 0; g < generations; ++g) ComputeNextGeneration(area, true);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// View > Population Graph, found by its tag.
void ShowGraph(TFMain& w) {
    for (QAction* action : w.findChildren<QAction*>()) {
        if (TagOf(action) == static_cast<int>(TCommand::PopulationGraph)) action->trigger();
    }
}

// Runs the window for the given milliseconds, then replays the same number of generations from the
// same cells with the bare step. The difference between the two times is what the window adds:
// painting, event handling and, if shown, the graph.
void MeasureRun(const char* name, int cols, int rows, int animalSize, int millis,
                bool graph = false) {
    TFMain w;
    if (graph) ShowGraph(w);
    TFMainProbe::Appearance(w).AnimalSize = animalSize;
    SettledSoup(TFMainProbe::Area(w), cols, rows);
    // Copied before the run changes the Area, so that CoreSeconds starts from the same cells.
    const TArea start = TFMainProbe::Area(w);
    w.show();
    QApplication::processEvents();
    TFMainProbe::RelayoutArea(w);
    // Set up before Run, which returns only once the loop has been stopped; the timer fires from
    // the events handled during the run.
    QTimer::singleShot(millis, &w, [&w] { TFMainProbe::RunLoop(w).Stop(); });
    QElapsedTimer clock;
    clock.start();
    TFMainProbe::RunLoop(w).Run();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const int generations = TFMainProbe::Area(w).Generation;
    const double core = CoreSeconds(start, generations);
    // For example, 100000 generations in 2 s with a core time of 1.5 s print 50000 generations/s,
    // 15 us for the step, 5 us outside it and 33%. The percentage is relative to the core time,
    // not to the whole, so it can exceed 100.
    std::printf(
        "%-28s %9.0f generations/s   core step %6.1f us/gen   outside %6.1f us/gen (%.0f%% of the "
        "step)\n",
        name, generations / seconds, core / generations * 1e6, (seconds - core) / generations * 1e6,
        (seconds - core) / core * 100);
}

// The graph's per-generation fingerprint, from the core's living bits and,
// when those are out of date, from the State bytes.
void MeasureFingerprint() {
    TArea area;
    SettledSoup(area, 1024, 1024);
    constexpr int kRounds = 200;
    // Adds up the results, and its low four bits are printed, so the compiler can't drop the calls
    // being timed.
    std::uint64_t sink = 0;
    auto time = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i) sink += LivingFingerprint(area.cells);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
               kRounds * 1e6;
    };
    // Must be timed first: the MutableStateColumn call that follows puts the living bits out of
    // date, though its result is discarded and no byte is written, and the second timing then has
    // to use the State bytes.
    const double bits = time();
    (void)area.cells.MutableStateColumn(0);
    const double bytes = time();
    std::printf("%-28s %9.1f us from the living bits, %.1f us from the State bytes (%llx)\n",
                "Fingerprint 1024x1024", bits, bytes, static_cast<unsigned long long>(sink & 0xF));
}

// The clock starts inside the timer's callback, just before Stop, and is read once Run has
// returned, so the figure covers everything the loop still does after the request.
void MeasureStopLatency() {
    TFMain w;
    TFMainProbe::Appearance(w).AnimalSize = 1;
    SettledSoup(TFMainProbe::Area(w), 1024, 1024);
    w.show();
    QApplication::processEvents();
    TFMainProbe::RelayoutArea(w);
    QElapsedTimer sinceStop;
    // The lambda holds references to locals, which are still alive when it fires because Run below
    // keeps this function from returning.
    QTimer::singleShot(500, &w, [&] {
        sinceStop.start();
        TFMainProbe::RunLoop(w).Stop();
    });
    TFMainProbe::RunLoop(w).Run();
    std::printf("%-28s %9.3f ms from Stop to the end of the loop\n", "Stop latency 1024x1024",
                sinceStop.nsecsElapsed() / 1e6);
}

void MeasurePeakMemory() {
    const long before = PeakKilobytes();
    TFMain w;
    TFMainProbe::Appearance(w).AnimalSize = 16;
    SettledSoup(TFMainProbe::Area(w), 1024, 1024);
    w.show();
    QApplication::processEvents();
    TFMainProbe::RelayoutArea(w);
    for (int g = 0; g < 20; ++g) TFMainProbe::RunLoop(w).Next();
    QApplication::processEvents();
    std::printf("%-28s %9.1f MB peak (%.1f MB before the window)\n", "Peak memory 1024x1024x16",
                PeakKilobytes() / 1024.0, before / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is constructed, since the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "large") {
        MeasureRun("Run 1024x1024x1 settled", 1024, 1024, 1, 4000);
        MeasureRun("Run 1024x1024x1 settled, graph", 1024, 1024, 1, 4000, true);
        return 0;
    }
    // Goes first because the peak of a process can only rise: windows opened by the runs below
    // would already be counted in its "before" figure.
    MeasurePeakMemory();
    MeasureRun("Run 65x35 settled", 65, 35, 6, 2000);
    MeasureRun("Run 65x35 settled, graph", 65, 35, 6, 2000, true);
    MeasureRun("Run 1024x1024x1 settled", 1024, 1024, 1, 3000);
    MeasureRun("Run 1024x1024x1 settled, graph", 1024, 1024, 1, 3000, true);
    MeasureStopLatency();
    MeasureFingerprint();
    return 0;
}

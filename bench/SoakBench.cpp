// SPDX-License-Identifier: MIT
// A long run through the real main window: 1 000 000 generations on the
// default Area and 10 000 on 1024 x 1024, with demo mode keeping the Area
// alive. Prints the process's resident and peak memory at the start and the
// end: neither may grow.
//
//   QT_QPA_PLATFORM=offscreen build/bench/soak_bench [generations-default] [generations-large]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "TFMainProbe.h"

using namespace vorb;

namespace {

long StatusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field))).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

void Soak(const char* name, int side, long generations) {
    TFMain w;
    if (side > 0) {
        TFMainProbe::Area(w).ColCount = TFMainProbe::Area(w).RowCount = side;
        SetAreaSize(TFMainProbe::Area(w));
        TFMainProbe::Appearance(w).AnimalSize = 1;
    }
    w.show();
    QApplication::processEvents();
    TFMainProbe::RunLoop(w).SetDemoSeed([] { return 99u; });
    TFMainProbe::miDemo(w)->trigger();  // refills the Area whenever it dies out
    const long warmUp = std::min(generations / 10, 1000L);
    for (long g = 0; g < warmUp; ++g) TFMainProbe::RunLoop(w).Next();
    const long rssStart = StatusKilobytes("VmRSS:");
    const long peakStart = StatusKilobytes("VmHWM:");
    QElapsedTimer clock;
    clock.start();
    for (long g = 0; g < generations; ++g) TFMainProbe::RunLoop(w).Next();
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf(
        "%-10s %8ld generations in %6.1f s (%.0f/s); resident %6.1f -> %6.1f MB, peak %6.1f -> "
        "%6.1f MB\n",
        name, generations, seconds, generations / seconds, rssStart / 1024.0,
        StatusKilobytes("VmRSS:") / 1024.0, peakStart / 1024.0, StatusKilobytes("VmHWM:") / 1024.0);
    TFMainProbe::miDemo(w)->trigger();
    TFMainProbe::RunLoop(w).Stop();
}

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long small = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long large = argc > 2 ? std::atol(argv[2]) : 10000;
    Soak("65x35", 0, small);
    Soak("1024x1024", 1024, large);
    return 0;
}

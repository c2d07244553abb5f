// SPDX-License-Identifier: MIT
// Time to load a background picture for the default Area image (65 x 35 cells
// at AnimalSize 6: 456 x 246) and for the largest (1024 x 1024 cells at
// AnimalSize 16: 17409 x 17409, which the loader caps at kMaxPicturePixels):
// a 4000 x 3000 photograph-like JPEG, and the metafile samples of the tests,
// drawn in the sandboxed child.
//
//   QT_QPA_PLATFORM=offscreen build/bench/picture_bench
//
// One iteration is one LoadPicture; "ms" is the figure to read (wall time:
// every format is decoded in the sandboxed child). "Memo" is a preparation of
// the Area that finds the same file at the same size again.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <random>

#include "PictureLoader.h"
#include "PictureTestSupport.h"

namespace {

using namespace vorb;

const QSize kDefaultArea(456, 246), kLargestArea(17409, 17409);

// Smooth shading with fine noise on top, so that the entropy decoder has about
// as much to do as with a photograph at quality 90.
QByteArray PhotoLikeJpeg(int w, int h) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> noise(-12, 12);
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const int base[3] = {int(128 + 100 * std::sin(6 * u + 2 * v)),
                                 int(128 + 90 * std::cos(5 * v - 3 * u)),
                                 int(128 + 80 * std::sin(9 * u * v))};
            for (int k = 0; k < 3; ++k) {
                line[3 * x + k] = static_cast<uchar>(std::clamp(base[k] + noise(rng), 0, 255));
            }
        }
    }
    return test::EncodeJpeg(image, false, 90);
}

QString PhotoPath() {
    static const QString path = [] {
        const QString p = QDir::temp().filePath(
            QStringLiteral("vorb-picture-bench-%1.jpg").arg(QCoreApplication::applicationPid()));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(PhotoLikeJpeg(4000, 3000));
        return p;
    }();
    return path;
}

void Load(benchmark::State& state, const QString& path, QSize target) {
    QImage image;
    for (auto _ : state) {
        image = LoadPicture(path, target);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (image.isNull()) state.SkipWithError("the picture did not load");
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
}

void Memo(benchmark::State& state, QSize target) {
    TPictureMemo memo;
    QImage image = memo.Load(PhotoPath(), target);
    for (auto _ : state) {
        image = memo.Load(PhotoPath(), target);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (image.isNull()) state.SkipWithError("the picture did not load");
}

void Jpeg(benchmark::State& state, QSize target) {
    Load(state, PhotoPath(), target);
    state.counters["file_MB"] = QFile(PhotoPath()).size() / 1e6;
}

void Sample(benchmark::State& state, const char* name, QSize target) {
    Load(state, QStringLiteral(PICTURE_DATA_DIR "/") + QLatin1String(name), target);
}

BENCHMARK_CAPTURE(Jpeg, 4000x3000 to default Area, kDefaultArea)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Jpeg, 4000x3000 to largest Area, kLargestArea)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Memo, 4000x3000 again to default Area, kDefaultArea)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sample, emf to default Area, "quadrants-fig2dev.emf", kDefaultArea)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sample, emf to largest Area, "quadrants-fig2dev.emf", kLargestArea)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sample, wmf to default Area, "quadrants-libuemf.wmf", kDefaultArea)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sample, wmf to largest Area, "quadrants-libuemf.wmf", kLargestArea)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The metafile text needs a QGuiApplication.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(PhotoPath());
    return 0;
}

// SPDX-License-Identifier: MIT
#include <unistd.h>
#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "PictureSandbox.h"

using namespace vorb;

namespace {

// Drives PaintInSandbox and DecodeInSandbox with a decoder that works, refuses, crashes, hangs or
// takes too much memory, and checks what reaches the caller. A data row carries the behaviour as
// an int; the test casts it back to TChild, and the callback given to the sandbox passes it to
// Behave. QFETCH finds columns by name, so the names and types set up in a _data method must match
// those its test fetches. Rows that expect nothing stop once the image is known to be null, and
// the others go on to size, format and pixels.
enum class TChild {
    PaintsLeftHalf,
    Declines,
    Throws,
    Segfaults,
    Aborts,
    Spins,
    Sleeps,
    HoardsMemory,
    Detaches
};

// What the decoder in the child does.
bool Behave(TChild behaviour, QImage& image) {
    switch (behaviour) {
        case TChild::PaintsLeftHalf:
            for (int y = 0; y < image.height(); ++y) {
                // Integer division sets the edge: at width 64, columns 0 to 31 turn red and 32 to
                // 63 keep what the image held before.
                for (int x = 0; x < image.width() / 2; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
            }
            return true;
        case TChild::Declines:
            return false;
        case TChild::Throws:
            // An int is no std::exception, so a handler for that class alone would let it through.
            throw 42;
        case TChild::Segfaults:
            std::raise(SIGSEGV);
            return true;
        case TChild::Aborts:
            std::abort();
        case TChild::Spins: {
            // Being volatile, n is really read and written on each turn, so the loop cannot be
            // dropped as having no effect.
            volatile unsigned long n = 0;
            for (;;) n = n + 1;
        }
        case TChild::Sleeps:
            // pause returns after a handled signal, hence the loop. Unlike Spins this uses almost
            // no processor time, so a limit on that alone would not end it.
            for (;;) pause();
        case TChild::HoardsMemory: {
            // 4 GiB, touched, would be granted without the limit.
            std::vector<std::unique_ptr<char[]>> hoard;
            try {
                for (int i = 0; i < 64; ++i) {
                    // The blocks stay owned by hoard, so the total grows by 64 MiB a turn; four of
                    // them alone reach the 256 MiB that both tests allow.
                    hoard.emplace_back(new char[64 << 20]);
                    std::memset(hoard.back().get(), 1, 64 << 20);
                }
            } catch (const std::bad_alloc&) {
                return false;
            }
            // Reached only if all 64 blocks were granted, and then claims a picture where the rows
            // expect none.
            return true;
        }
        case TChild::Detaches:
            // The assignment gives image a buffer of its own, so the red never touches the pixels
            // that were handed in. PaintInSandbox must then give nothing, DecodeInSandbox the red
            // picture.
            image = QImage(image.size(), QImage::Format_RGB32);
            image.fill(Qt::red);
            return true;
    }
    return false;
}

}  // namespace

class PictureSandboxTest : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void decodedPictures_data();
    void decodedPictures();
};

void PictureSandboxTest::verdicts_data() {
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("painted");
    QTest::addColumn<int>("limit");   // ms allowed to the child
    QTest::addColumn<int>("within");  // ms the answer must come in
    const auto row = [](const char* name, TChild b, bool painted, int limit, int within) {
        QTest::newRow(name) << static_cast<int>(b) << painted << limit << within;
    };
    // Everything but a hang is answered long before the limit.
    row("paints", TChild::PaintsLeftHalf, true, 5000, 1000);
    row("declines", TChild::Declines, false, 5000, 1000);
    row("throws", TChild::Throws, false, 5000, 1000);
    row("segfaults", TChild::Segfaults, false, 5000, 1000);
    row("aborts", TChild::Aborts, false, 5000, 1000);
    row("hoards memory past the limit", TChild::HoardsMemory, false, 5000, 1000);
    row("paints a copy of its own", TChild::Detaches, false, 5000, 1000);
    row("spins past the time limit", TChild::Spins, false, 300, 900);
    row("sleeps past the time limit", TChild::Sleeps, false, 300, 900);
}

// Whatever the child does, the answer is either the child's painting on
// white or nothing, and it comes in time.
void PictureSandboxTest::verdicts() {
    QFETCH(int, behaviour);
    QFETCH(bool, painted);
    QFETCH(int, limit);
    QFETCH(int, within);
    QElapsedTimer clock;
    clock.start();
    const QImage image =
        PaintInSandbox(QSize(64, 32), TSandboxLimits{limit, 256LL << 20},
                       [&](QImage& i) { return Behave(static_cast<TChild>(behaviour), i); });
    // The clock spans the whole call and is checked before the image, so a right answer that comes
    // late still fails.
    QVERIFY2(clock.elapsed() < within, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QCOMPARE(!image.isNull(), painted);
    if (!painted) return;
    QCOMPARE(image.size(), QSize(64, 32));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // These points sit on both sides of the edge, columns 31 and 32, and at the outer corners.
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(31, 31), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(32, 0), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(63, 31), qRgb(255, 255, 255));
}

void PictureSandboxTest::decodedPictures_data() {
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("onCanvas");
    QTest::addColumn<qint64>("maxPixels");
    QTest::addColumn<bool>("decoded");
    const auto row = [](const char* name, TChild b, bool onCanvas, qint64 most, bool decoded) {
        QTest::newRow(name) << static_cast<int>(b) << onCanvas << most << decoded;
    };
    // 64 * 32 is 2048, exactly the picture's size, so this limit must pass and 2047 must not.
    const qint64 fits = 64 * 32;
    row("decodes", TChild::PaintsLeftHalf, false, fits, true);
    row("decodes on the canvas", TChild::PaintsLeftHalf, true, fits, true);
    row("decodes a picture of its own", TChild::Detaches, true, fits, true);
    row("one pixel too many", TChild::PaintsLeftHalf, false, fits - 1, false);
    row("no canvas for one pixel too many", TChild::PaintsLeftHalf, true, fits - 1, false);
    row("no picture", TChild::Declines, false, fits, false);
    row("throws", TChild::Throws, false, fits, false);
    row("segfaults", TChild::Segfaults, true, fits, false);
    row("hoards memory past the limit", TChild::HoardsMemory, false, fits, false);
    row("spins past the time limit", TChild::Spins, true, fits, false);
}

// The child's picture comes back whole, in Format_RGB32 whatever it made;
// whatever else the child does comes back as nothing.
void PictureSandboxTest::decodedPictures() {
    QFETCH(int, behaviour);
    QFETCH(bool, onCanvas);
    QFETCH(qint64, maxPixels);
    QFETCH(bool, decoded);
    const auto decode = [&](const TCanvas& canvas) {
        // Without the canvas the picture starts as RGB888, so the format check below also covers a
        // conversion.
        QImage made = onCanvas ? canvas(QSize(64, 32)) : QImage(64, 32, QImage::Format_RGB888);
        if (made.isNull()) return QImage();
        // A new QImage has undefined pixels, and the right half is compared later although
        // PaintsLeftHalf never writes it.
        made.fill(Qt::white);
        return Behave(static_cast<TChild>(behaviour), made) ? made : QImage();
    };
    const QImage image = DecodeInSandbox(maxPixels, TSandboxLimits{300, 256LL << 20}, decode);
    QCOMPARE(!image.isNull(), decoded);
    if (!decoded) return;
    QCOMPARE(image.size(), QSize(64, 32));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const QRgb right =
        behaviour == static_cast<int>(TChild::Detaches) ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(31, 31), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(32, 0), right);
    QCOMPARE(image.pixel(63, 31), right);
}

int RunPictureSandboxTest(int argc, char** argv) {
    PictureSandboxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PictureSandboxTest.moc"

// SPDX-License-Identifier: MIT
// Background pictures that are no files, or files built to stall or swamp
// their decoder: each fails the way a damaged picture fails, soon, and without
// this process holding the decoder's memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>

#include "AreaPicture.h"
#include "MetafileLoader.h"
#include "PictureLoader.h"
#include "PictureSandbox.h"
#include "PictureTestSupport.h"
#include "TempFolder.h"

namespace {

using namespace vorb;

const QSize kArea(456, 246);

QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int v : bytes) b.append(static_cast<char>(v));
    return b;
}

QByteArray Le32(qint64 v) {
    return Bytes({static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF),
                  static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 24 & 0xFF)});
}

// A progressive greyscale JPEG of w x h pixels (multiples of 8) whose data are
// the same AC band scanned again and again (libjpeg only warns about that),
// each scan skipping every block with end-of-band runs: a few bytes a scan,
// and every scan makes the decoder visit every block of the image.
QByteArray JpegScanBomb(int w, int h, int scans) {
    QByteArray b = Bytes({0xFF, 0xD8});
    b += Bytes({0xFF, 0xDB, 0x00, 0x43, 0x00}) + QByteArray(64, '\x01');
    b += Bytes(
        {0xFF, 0xC2, 0x00, 0x0B, 0x08, h >> 8, h & 0xFF, w >> 8, w & 0xFF, 0x01, 0x01, 0x11, 0x00});
    // AC table 0: one symbol, 0xE0 (a run of 2^14 blocks plus 14 more bits of
    // count), with the code "0".
    b += Bytes({0xFF, 0xC4, 0x00, 0x14, 0x10, 1}) + QByteArray(15, '\0') + Bytes({0xE0});

    QByteArray data;
    int bits = 0, count = 0;
    const auto put = [&](int bit) {
        bits = bits << 1 | bit;
        if (++count == 8) {
            data.append(static_cast<char>(bits));
            if (bits == 0xFF) data.append('\0');
            bits = count = 0;
        }
    };
    const int blocks = (w / 8) * (h / 8);
    for (int skipped = 0; skipped < blocks; skipped += 32767) {
        put(0);
        for (int k = 0; k < 14; ++k) put(1);
    }
    while (count != 0) put(1);

    const QByteArray scan =
        Bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x00}) + data;
    return b + scan.repeated(scans) + Bytes({0xFF, 0xD9});
}

// An 8-bit run-length bitmap claiming w x h pixels whose data end at once:
// a hundred bytes that decode into w x h pixels.
QByteArray RleBitmapBomb(int w, int h) {
    const int palette = 256 * 4;
    QByteArray b("BM");
    b += Le32(54 + palette + 2) + Le32(0) + Le32(54 + palette);
    b += Le32(40) + Le32(w) + Le32(h) + Bytes({1, 0, 8, 0}) + Le32(1);  // BI_RLE8
    for (int k = 0; k < 5; ++k) b += Le32(0);
    b += QByteArray(palette, '\x40');
    return b + Bytes({0x00, 0x01});  // end of bitmap
}

class PictureFaultsTest : public vorb::test::TTempFolderTest {
protected:
    std::string Write(const std::string& name, const QByteArray& bytes) const {
        std::ofstream(Path(name), std::ios::binary).write(bytes.constData(), bytes.size());
        return Path(name);
    }
};

TEST_F(PictureFaultsTest, SpecialFilesFailLikeDamagedPictures) {
    ASSERT_EQ(::mkfifo(Path("fifo.jpg").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(Path("fifo.jpg").c_str(), Path("link-to-fifo.bmp").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("folder.emf").c_str(), 0700), 0);
    TPictureMemo memo;
    const struct {
        const char* name;
        std::function<bool(const QString&)> loads;
    } loaders[] = {
        {"LoadPicture", [](const QString& p) { return !LoadPicture(p, kArea).isNull(); }},
        {"LoadMetafile", [](const QString& p) { return !LoadMetafile(p, kArea).isNull(); }},
        {"TPictureMemo", [&](const QString& p) { return !memo.Load(p, kArea).isNull(); }},
        {"LoadBackground",
         [](const QString& p) {
             TAppearance look;
             look.Background = true;
             look.BackgroundFile = p.toStdString();
             return LoadBackground(look, kArea) != nullptr;
         }},
    };
    // /dev/zero is endless and /dev/null empty; both are only opened to be
    // refused, never written.
    for (const std::string& path : {Path("fifo.jpg"), Path("link-to-fifo.bmp"), Path("folder.emf"),
                                    std::string("/dev/zero"), std::string("/dev/null")}) {
        for (const auto& loader : loaders) {
            vorb::test::TFifoRelease release(Path("fifo.jpg"));
            EXPECT_FALSE(loader.loads(QString::fromStdString(path))) << loader.name << " " << path;
            EXPECT_FALSE(release.Released()) << loader.name << " blocked on " << path;
        }
    }
}

// 20 000 scans over a 2048 x 2048 picture: hundreds of kilobytes that would
// keep the decoder busy for a long time.
TEST_F(PictureFaultsTest, JpegScanBombIsRefusedInTime) {
    const QString path = QString::fromStdString(Write("bomb.jpg", JpegScanBomb(2048, 2048, 20000)));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(LoadPicture(path, kArea).isNull());
    EXPECT_LT(clock.elapsed(), TSandboxLimits{}.Millis + 1000);
}

// The decoder's memory is the sandbox's, not this process's: a bitmap that
// unpacks to 64 million pixels leaves this process's peak where it was.
TEST_F(PictureFaultsTest, BitmapBombIsDecodedOutsideThisProcess) {
    const QString path = QString::fromStdString(Write("bomb.bmp", RleBitmapBomb(8000, 8000)));
    test::ResetPeak();
    const long before = test::PeakKilobytes();
    const QImage image = LoadPicture(path, kArea);
    EXPECT_TRUE(image.isNull() || image.size() == kArea);
    EXPECT_LT(test::PeakKilobytes() - before, 48 * 1024);
}

}  // namespace

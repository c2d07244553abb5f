/*
 * Checks PictureLoadSize and LoadPicture against pictures built in memory, so no sample files are
 * needed. The helpers draw a four-coloured image, encode it as JPEG, BMP or PNG, and forge headers
 * that claim huge sizes. Qt Test runs a _data method to fill a table, then calls the method of the
 * matching name once per row, which reads its values with QFETCH. The two decoding tests write the
 * row's bytes into one shared temporary directory, load them back and expect either the right
 * colour in each quadrant or a null image.
 */
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "PictureLoader.h"

using namespace vorb;

namespace {

// Four solid quadrants: red, green, blue, white.
QImage Quadrants(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            image.setPixel(x, y,
                           !bottom ? (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0))
                                   : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255)));
        }
    }
    return image;
}

// Encoded with libjpeg itself, so no image plugin is needed.
QByteArray EncodeJpeg(const QImage& source, bool gray = false) {
    // RGB888 stores red, green, blue as consecutive bytes on any byte order, which is what JCS_RGB
    // input expects.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself; the pointer and size are final only
    // after jpeg_finish_compress, and the caller must free the memory.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = gray ? 1 : 3;
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so it has to be set first; the quality call then
    // adjusts the tables made here.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // Room for three samples per pixel; a gray row uses just the first third.
    std::vector<JSAMPLE> line(static_cast<std::size_t>(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* src = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (gray) {
                line[x] = static_cast<JSAMPLE>(qGray(src[3 * x], src[3 * x + 1], src[3 * x + 2]));
            } else {
                for (int k = 0; k < 3; ++k) line[3 * x + k] = src[3 * x + k];
            }
        }
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // QByteArray copies the bytes, so the libjpeg buffer can be freed straight after.
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

QByteArray EncodeQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A valid JPEG whose frame header claims 65 500 x 65 500 pixels, cut off
// shortly after the start of its scan.
QByteArray ForgedHugeJpeg() {
    QByteArray bytes = EncodeJpeg(Quadrants(16, 16));
    const int sof = bytes.indexOf("\xFF\xC0");
    // After the marker come two length bytes and one precision byte, which puts the height at
    // offset 5 and the width at 7. 65500 is 0xFFDC.
    for (int k : {5, 7}) {  // height, then width, big-endian
        bytes[sof + k] = static_cast<char>(0xFF);
        bytes[sof + k + 1] = static_cast<char>(0xDC);
    }
    // The scan header of a three-component JPEG takes 14 bytes with its marker, so 20 leaves six
    // bytes of coded data.
    return bytes.left(bytes.indexOf("\xFF\xDA") + 20);
}

// A bitmap header claiming 100 000 x 100 000 pixels at 24 bits, with no pixels.
QByteArray ForgedHugeBitmap() {
    // 54 bytes are the 14-byte file header plus the 40-byte info header, which holds width at 18
    // and height at 22, low byte first: 100000 is stored as A0 86 01 00.
    QByteArray bytes = EncodeQt(Quadrants(4, 4), "bmp").left(54);
    auto put32 = [&](int at, quint32 v) {
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    put32(18, 100000);
    put32(22, 100000);
    return bytes;
}

// The tolerance is inclusive and applies to each channel separately, so 0 demands equal colours;
// alpha is ignored.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace

class PictureLoaderTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the other tests and skips them all if it fails.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void loadSize_data();
    void loadSize();
    void decodes_data();
    void decodes();
    void unreadableGivesNull_data();
    void unreadableGivesNull();

private:
    // Returns a null string on failure. An existing file of the same name is overwritten, and f
    // closes on return, so the data is flushed before the caller opens the path.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
        return path;
    }
    QTemporaryDir m_dir;
};

void PictureLoaderTest::loadSize_data() {
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("smaller than target") << QSize(64, 48) << QSize(456, 246) << QSize(64, 48);
    QTest::newRow("larger than target") << QSize(4000, 3000) << QSize(456, 246) << QSize(456, 246);
    // Each axis is limited on its own, without keeping proportions: 300 drops to 200 while 100
    // stays.
    QTest::newRow("mixed") << QSize(300, 100) << QSize(200, 400) << QSize(200, 100);
    // The pixel cap, by contrast, scales both sides alike: 8000 x 2000 times 0.512 gives 4096 x
    // 1024, as many pixels as 2048 x 2048.
    QTest::newRow("capped evenly") << QSize(8000, 2000) << QSize(17409, 17409) << QSize(4096, 1024);
    QTest::newRow("forged header")
        << QSize(65500, 65500) << QSize(17409, 17409) << QSize(2048, 2048);
    QTest::newRow("empty target") << QSize(10, 10) << QSize(0, 5) << QSize();
}

void PictureLoaderTest::loadSize() {
    QFETCH(QSize, natural);
    QFETCH(QSize, target);
    QFETCH(QSize, expected);
    const QSize got = PictureLoadSize(natural, target);
    QCOMPARE(got, expected);
    // Widening before the multiplication keeps a wrongly huge result from overflowing int and
    // slipping under the cap.
    QVERIFY(qint64(got.width()) * got.height() <= kMaxPicturePixels);
}

void PictureLoaderTest::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("tolerance");  // per channel; JPEG is lossy
    QTest::addColumn<bool>("gray");
    const QImage small = Quadrants(64, 48);
    QTest::newRow("jpeg, natural size")
        << EncodeJpeg(small) << QSize(456, 246) << QSize(64, 48) << 40 << false;
    QTest::newRow("jpeg, shrunk") << EncodeJpeg(small) << QSize(16, 12) << QSize(16, 12) << 40
                                  << false;
    QTest::newRow("jpeg, large, DCT-scaled")
        << EncodeJpeg(Quadrants(2400, 1800)) << QSize(100, 60) << QSize(100, 60) << 40 << false;
    QTest::newRow("jpeg, gray") << EncodeJpeg(small, true) << QSize(456, 246) << QSize(64, 48) << 40
                                << true;
    QTest::newRow("bmp, natural size")
        << EncodeQt(small, "bmp") << QSize(456, 246) << QSize(64, 48) << 0 << false;
    QTest::newRow("bmp, shrunk") << EncodeQt(small, "bmp") << QSize(32, 20) << QSize(32, 20) << 0
                                 << false;
}

void PictureLoaderTest::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, target);
    QFETCH(QSize, expected);
    QFETCH(int, tolerance);
    QFETCH(bool, gray);
    // The extension names no format, so JPEG and BMP must be told apart by content.
    const QImage image = LoadPicture(Write("picture.any", bytes), target);
    QCOMPARE(image.size(), expected);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const QImage reference = Quadrants(2, 2);
    // Sampling mid-quadrant stays clear of the borders, where JPEG loss and shrinking blend
    // colours. For 64 x 48 the points are 16,12, 48,12, 16,36 and 48,36.
    const QPoint centres[] = {
        {w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    for (int i = 0; i < 4; ++i) {
        // The 2 x 2 reference has one pixel per quadrant, in the order of centres: i = 2 reads
        // pixel 0,1, the blue one.
        QRgb want = reference.pixel(i % 2, i / 2);
        if (gray) want = qRgb(qGray(want), qGray(want), qGray(want));
        const QRgb got = image.pixel(centres[i]);
        QVERIFY2(Near(got, want, tolerance),
                 qPrintable(QString("quadrant %1: %2").arg(i).arg(got, 8, 16)));
    }
}

void PictureLoaderTest::unreadableGivesNull_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray jpeg = EncodeJpeg(Quadrants(64, 48));
    const QByteArray bmp = EncodeQt(Quadrants(64, 48), "bmp");
    QByteArray garbled = jpeg;
    const int scan = garbled.indexOf("\xFF\xDA") + 30;
    // Starts beyond the scan header and spares the closing marker, so the file keeps its length
    // and both ends while its coded data is broken.
    for (int i = scan; i < garbled.size() - 2; i += 7) garbled[i] = static_cast<char>(0xFF);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text") << QByteArray("not a picture at all\n");
    // A valid picture in an unsupported format must be refused too.
    QTest::newRow("png is not read") << EncodeQt(Quadrants(8, 8), "png");
    QTest::newRow("jpeg signature only") << QByteArray("\xFF\xD8\xFF\xE0", 4);
    QTest::newRow("jpeg truncated") << jpeg.left(jpeg.size() / 2);
    QTest::newRow("jpeg garbled scan") << garbled;
    QTest::newRow("jpeg forged 65500 x 65500") << ForgedHugeJpeg();
    QTest::newRow("bmp truncated") << bmp.left(bmp.size() / 2);
    QTest::newRow("bmp header only") << bmp.left(20);
    QTest::newRow("bmp forged 100000 x 100000") << ForgedHugeBitmap();
}

void PictureLoaderTest::unreadableGivesNull() {
    QFETCH(QByteArray, bytes);
    const QString path = Write("broken.jpg", bytes);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(LoadPicture(path, QSize(17409, 17409)).isNull());
    // The forged bitmap claims about 30 GB of pixels, so the limit catches a loader that works
    // through claimed rows instead of giving up.
    QVERIFY2(clock.elapsed() < 2000, "a refusal must come quickly");
    QVERIFY(LoadPicture(m_dir.filePath("missing.jpg"), QSize(100, 100)).isNull());
}

// QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(PictureLoaderTest)
#include "PictureLoaderTest.moc"

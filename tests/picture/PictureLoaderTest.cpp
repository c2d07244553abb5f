// SPDX-License-Identifier: MIT
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <set>
#include <vector>

#include "MetafileBuilder.h"
#include "MetafileLoader.h"
#include "NearestSample.h"
#include "PictureLoader.h"
#include "PictureSandbox.h"
#include "PictureTestSupport.h"

using namespace vorb;
using namespace vorb::test;

namespace {

// A point given as fractions of the image's width and height, and the colour
// the picture has there.
struct TProbe {
    // A fraction of 1 is allowed: coversTarget pulls it back onto the last pixel of the row or
    // column.
    QPointF At;
    QRgb Colour;
};
using TProbes = QList<TProbe>;

// The four corners, inset by the given fraction, and the quadrants' centres.
TProbes QuadrantProbes(double inset) {
    TProbes probes;
    for (int q = 0; q < 4; ++q) {
        // The low bit of q picks the column and the high bit the row, so q = 1 is top right and q
        // = 2 bottom left. Both divisions are done on integers before they become doubles.
        const double right = q % 2, bottom = q / 2;
        // An inset of 0.04 puts the corners at 0.04 and 0.96. An inset of 0 asks for the outermost
        // pixels themselves.
        probes.push_back(
            {{inset + right * (1 - 2 * inset), inset + bottom * (1 - 2 * inset)}, kQuadrant[q]});
        // Here the division is on doubles, giving 0.25 or 0.75; as integers both columns would
        // fall on 0.25.
        probes.push_back({{0.25 + right / 2, 0.25 + bottom / 2}, kQuadrant[q]});
    }
    return probes;
}

const TProbes kMiddleYellow{{{0.5, 0.5}, kYellow}};

// PICTURE_DATA_DIR has to be a string literal, since it is joined to "/" at compile time.
QString DataFile(const char* name) {
    return QStringLiteral(PICTURE_DATA_DIR "/") + QLatin1String(name);
}

// ---- Metafiles of known content --------------------------------------------

constexpr quint32 kNullPen = 0x80000008;

// 400 x 200 device pixels: the quadrants and a yellow circle in the middle.
TEmfBuilder QuadrantEmf() {
    TEmfBuilder emf(QRect(0, 0, 400, 200));
    // A device context starts with a black pen, which would outline each rectangle and darken the
    // corner pixels that the probes read.
    emf.SelectStock(kNullPen);
    for (int q = 0; q < 4; ++q) {
        // Handle 0 stands for the metafile itself, so the brushes take 1 to 4. Callers that add
        // objects start at 5. For q = 3 the rectangle is 200 x 100 at (200, 100).
        emf.Brush(1 + q, kQuadrant[q]).Rectangle(QRect((q % 2) * 200, (q / 2) * 100, 200, 100));
    }
    // The builder is returned rather than its bytes, so that callers can append records after the
    // quadrants or leave out the end record.
    return emf;
}

// The circle spans 170 to 230 by 70 to 130. That centres it on (200, 100), the probe at half width
// and height, and keeps it clear of the quadrants' centres, such as (100, 50).
QByteArray CircleEmf() {
    return QuadrantEmf()
        .Pen(5, 3, qRgb(0, 0, 0))
        .Brush(6, kYellow)
        .Ellipse(QRect(170, 70, 60, 60))
        .Bytes();
}

// Yellow over the whole frame, clipped to a square in the middle.
QByteArray ClippedEmf() {
    // The clip leaves 150 to 250 by 50 to 150. A renderer that ignored it would paint the whole
    // frame yellow and fail at the quadrant probes, while the middle probe shows that the
    // rectangle was drawn at all.
    return QuadrantEmf()
        .SaveDC()
        .IntersectClip(QRect(150, 50, 100, 100))
        .Brush(5, kYellow)
        .Rectangle(QRect(0, 0, 400, 200))
        .RestoreDC()
        .Bytes();
}

// 4800 x 2400 logical units: the quadrants, a yellow circle in the middle and
// a magenta pie, the quarter from its right to its top, in the top right.
TWmfBuilder QuadrantWmf(bool placeable) {
    TWmfBuilder wmf(QRect(0, 0, 4800, 2400), placeable);
    for (int q = 0; q < 4; ++q) {
        wmf.Brush(kQuadrant[q]).Rectangle(QRect((q % 2) * 2400, (q / 2) * 1200, 2400, 1200));
        wmf.DeleteBrush();
    }
    // The circle is centred on (2400, 1200), half of the frame both ways, so kMiddleYellow serves
    // for both kinds of metafile.
    wmf.Brush(kYellow).Ellipse(QRect(2000, 800, 800, 800)).DeleteBrush();
    // The pie's ellipse is centred on (4100, 500) with radius 400. The two points give its start
    // to the right and its end at the top, and the arc runs counterclockwise between them. The box
    // begins at x = 3700, which leaves the quadrant's own centre at (3600, 600) uncovered.
    wmf.Brush(qRgb(255, 0, 255))
        .Pie(QRect(3700, 100, 800, 800), QPoint(4500, 500), QPoint(4100, 100))
        .DeleteBrush();
    return wmf;
}

// Both points lie about 283 units from the pie's centre, inside its radius of 400. The first is in
// the drawn quarter and the second in the opposite one, so a full ellipse or a pie swept the wrong
// way fails at the second.
const TProbes kPie{{{4300.0 / 4800, 300.0 / 2400}, qRgb(255, 0, 255)},
                   {{3900.0 / 4800, 700.0 / 2400}, kQuadrant[1]}};

// Header sizes as careless writers leave them: a largest record of 1 word and
// a file of 0 words.
QByteArray WmfWithWrongSizes() {
    // The standard form is used because its header starts at byte 0; in the placeable form both
    // offsets would move by 22. The picture must still load in full, so the records have to be
    // measured by their own sizes.
    QByteArray bytes = QuadrantWmf(false).Bytes();
    Set32(bytes, 6, 0);
    Set32(bytes, 12, 1);
    return bytes;
}

// Declares the frame and draws only a red rectangle over the middle half of
// it; the rest of the frame is margin.
QByteArray MiddleWmf(QRect frame) {
    TWmfBuilder wmf(frame, true);
    // The rectangle is placed from the frame's own corner, not from zero. For a frame of 2000 x
    // 1000 at (-1000, 3000) it is 1000 x 500 at (-500, 3250).
    wmf.Brush(qRgb(255, 0, 0))
        .Rectangle(QRect(frame.left() + frame.width() / 4, frame.top() + frame.height() / 4,
                         frame.width() / 2, frame.height() / 2))
        .DeleteBrush();
    return wmf.Bytes();
}

// The same as an EMF, whose bounds are, as GDI writes them, only what is drawn.
QByteArray MiddleEmf() {
    QByteArray bytes = TEmfBuilder(QRect(0, 0, 200, 100))
                           .SelectStock(kNullPen)
                           .Brush(1, qRgb(255, 0, 0))
                           .Rectangle(QRect(50, 25, 100, 50))
                           .Bytes();
    // Bytes 8 to 23 hold the bounds as left, top, right and bottom, with the last two inclusive:
    // 50 + 100 - 1 = 149 and 25 + 50 - 1 = 74. A loader that took its size from them would fill
    // the image with red and fail the margin probes.
    for (int k = 0; k < 4; ++k) Set32(bytes, 8 + 4 * k, std::array{50, 25, 149, 74}[k]);
    return bytes;
}

// The red covers 0.25 to 0.75 both ways, so 0.3 and 0.7 lie inside it and the other points in the
// margin. White there is the background expected wherever the metafile draws nothing.
const TProbes kMiddleRed{{{0.05, 0.05}, qRgb(255, 255, 255)}, {{0.95, 0.95}, qRgb(255, 255, 255)},
                         {{0.15, 0.5}, qRgb(255, 255, 255)},  {{0.5, 0.15}, qRgb(255, 255, 255)},
                         {{0.3, 0.3}, qRgb(255, 0, 0)},       {{0.7, 0.7}, qRgb(255, 0, 0)}};

// ---- Damaged and hostile files ----------------------------------------------

// A valid JPEG whose frame header claims 65 500 x 65 500 pixels, cut off
// shortly after the start of its scan.
QByteArray ForgedHugeJpeg() {
    QByteArray bytes = EncodeJpeg(Quadrants(16, 16));
    // FF C0 marks the frame header of a baseline JPEG. A progressive one uses another marker, so
    // the picture encoded here must be baseline.
    const int sof = bytes.indexOf("\xFF\xC0");
    // After the two marker bytes come two of length and one of precision, which puts the height at
    // 5 and the width at 7. FF DC is 65500.
    for (int k : {5, 7}) {  // height, then width, big-endian
        bytes[sof + k] = static_cast<char>(0xFF);
        bytes[sof + k + 1] = static_cast<char>(0xDC);
    }
    // The scan header of a three-component picture takes 14 of these 20 bytes, so six bytes of
    // coded data are left for all the claimed pixels.
    return bytes.left(bytes.indexOf("\xFF\xDA") + 20);
}

// A bitmap header claiming w x h pixels at the given depth, with no pixels.
QByteArray ForgedBitmap(qint64 w, qint64 h, int bits) {
    // 54 bytes are the 14 of the file header and the 40 of the info header. Width, height and
    // depth then sit at 18, 22 and 28.
    QByteArray bytes = EncodeQt(Quadrants(4, 4), "bmp").left(54);
    Set32(bytes, 18, w);
    Set32(bytes, 22, h);
    Set16(bytes, 28, bits);
    return bytes;
}

QByteArray Random(int size, unsigned seed) {
    // The generator's output for a given seed is fixed by the C++ standard, so a failing row fails
    // again with the same bytes.
    std::mt19937 rng(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// The first bytes of a picture followed by noise.
QByteArray NoiseAfter(const QByteArray& picture, int keep) {
    // The count decides how far a reader gets before the noise: 3 bytes keep a JPEG's signature,
    // 108 a whole EMF header, and 40 both the placeable and the standard header of a WMF.
    return picture.left(keep) + Random(4096, 11);
}

// Where the nth record (0: the header) of an EMF begins.
int NthEmfRecord(const QByteArray& emf, int nth) {
    int at = 0;
    // Each EMF record holds its own size in bytes at offset 4, so the chain has to be intact up to
    // the nth record. The loop is bounded by nth, not by the sizes it reads.
    for (int i = 0; i < nth; ++i) at += static_cast<int>(Get32(emf, at + 4));
    return at;
}

QByteArray EmfRecordSizeAt(int nth, quint32 size) {
    QByteArray bytes = CircleEmf();
    // The offset is found before the size is overwritten, as the search walks through those same
    // size fields.
    Set32(bytes, NthEmfRecord(bytes, nth) + 4, size);
    return bytes;
}

QByteArray EmfWithBounds(qint64 left, qint64 top, qint64 right, qint64 bottom) {
    QByteArray bytes = CircleEmf();
    // The arguments are 64 bits wide so that -2^31 and values beyond int can be passed without
    // overflow in the test itself.
    for (int k = 0; k < 4; ++k) Set32(bytes, 8 + 4 * k, std::array{left, top, right, bottom}[k]);
    return bytes;
}

// nDescription at 60 (offDescription 64 is 0), cbPixelFormat at 88.
QByteArray EmfWithHeaderField(int at, qint64 value) {
    QByteArray bytes = CircleEmf();
    Set32(bytes, at, value);
    // The field after the length is its offset. 100 lies within the 108-byte header, so it is the
    // length that carries the data past the header's end.
    Set32(bytes, at + 4, 100);
    return bytes;
}

QByteArray EmfWithDeclaredBytes(qint64 declared) {
    QByteArray bytes = CircleEmf();
    // Offset 48 holds the size of the whole metafile in bytes. The array itself keeps its length,
    // so the two disagree.
    Set32(bytes, 48, declared);
    return bytes;
}

// Many EMR_SAVEDC records, or one comment record carrying the given payload.
QByteArray EmfOfManyRecords(int records) {
    QByteArray saveDc;
    Put32(saveDc, 33);
    Put32(saveDc, 8);
    // The header and the end record come on top, so asking for kMaxMetafileRecords goes over the
    // limit. At 8 bytes each, 2^20 records take 8 MiB, well below 32 MiB, so the count is what
    // gets the file refused.
    return TEmfBuilder(QRect(0, 0, 400, 200)).Raw(saveDc.repeated(records)).Bytes();
}

QByteArray EmfWithComment(int payload) {
    QByteArray comment;
    Put32(comment, 70);  // EMR_GDICOMMENT
    // The 12 bytes are type, size and payload length. A payload of kMaxMetafileBytes fills the
    // limit by itself, so the rest of the file pushes it over.
    Put32(comment, 12 + payload);
    Put32(comment, payload);
    comment += QByteArray(payload, '\0');
    return QuadrantEmf().Raw(comment).Bytes();
}

QByteArray EmfRecord(quint32 type, const QByteArray& payload) {
    QByteArray r;
    Put32(r, type);
    // The size counts the type and size fields too. Callers pass payloads in multiples of 4 bytes,
    // which keeps the records after them aligned.
    Put32(r, 8 + payload.size());
    return r + payload;
}

QByteArray EmfPolygonClaiming(qint64 points) {
    QByteArray p;
    // Four bounds and the point count come first, then the points as pairs of 16-bit values packed
    // into one number, x in the low half. Three points are present, (0, 0) twice and (400, 200),
    // whatever the count claims.
    for (qint64 v : std::initializer_list<qint64>{0, 0, 400, 200, points, 0, 0, 400 | 200 << 16}) {
        Put32(p, v);
    }
    return QuadrantEmf().Raw(EmfRecord(86, p)).Bytes();  // EMR_POLYGON16
}

QByteArray BitmapInfoHeader(qint64 w, qint64 h, int bits) {
    QByteArray b;
    for (qint64 v : {40LL, w, h}) Put32(b, v);
    Put16(b, 1);
    Put16(b, bits);
    // Zeros mean no compression and, for palette depths, a full palette: 256 entries at 8 bits.
    // TopDownBitmap has to write that many.
    for (int k = 0; k < 6; ++k) Put32(b, 0);
    return b;
}

// A Windows bitmap stored top row first (a negative height), as many writers
// leave them: 8 bits with a palette, 24 or 32 bits.
QByteArray TopDownBitmap(const QImage& source, int bits) {
    // ThresholdDither picks the closest colour instead of mixing neighbours, which the palette
    // row's tolerance of 0 depends on.
    const QImage indexed = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const int w = source.width(), h = source.height();
    // Rows are padded to whole 4-byte units. Five pixels at 24 bits are 120 bits, so (120 + 31) /
    // 32 * 4 gives 16 bytes for 15 of pixels.
    const int stride = (w * bits + 31) / 32 * 4;
    const int palette = bits == 8 ? 256 * 4 : 0;
    QByteArray b("BM");
    // The file size covers headers, palette and padded rows. 64 x 48 at 24 bits has a stride of
    // 192, hence 54 + 192 * 48 = 9270.
    Put32(b, 54 + palette + static_cast<qint64>(stride) * h);
    Put32(b, 0);
    Put32(b, 54 + palette);
    b += BitmapInfoHeader(w, -h, bits);
    if (bits == 8) {
        for (int i = 0; i < 256; ++i) {
            // Entries past the image's own colours are filled with black, as the header promises
            // all 256 and the pixel offset counts on them.
            const QRgb c = i < indexed.colorCount() ? indexed.color(i) : 0;
            const char entry[] = {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)),
                                  static_cast<char>(qRed(c)), '\0'};
            b.append(entry, 4);
        }
    }
    // Rows go out from the top down to match the negative height; with a positive one the same
    // bytes would show the picture upside down.
    for (int y = 0; y < h; ++y) {
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            const QRgb c = source.pixel(x, y);
            if (bits == 8) {
                row += static_cast<char>(indexed.pixelIndex(x, y));
            } else {
                const char pixel[] = {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)),
                                      static_cast<char>(qRed(c)), '\0'};
                // At 24 bits only blue, green and red are appended. At 32 bits the fourth byte, a
                // zero, goes along.
                row.append(pixel, bits / 8);
            }
        }
        b += row + QByteArray(stride - row.size(), '\0');
    }
    return b;
}

QByteArray EmfBitmapClaiming(qint64 w, qint64 h) {
    QByteArray p;
    // These ten values, the eight after them and the 8 bytes of type and size make 80, which is
    // where the bitmap header is said to start. The pixels follow its 40 bytes, at 120.
    for (qint64 v : {0LL, 0LL, 400LL, 200LL, 0LL, 0LL, 0LL, 0LL, w, h}) Put32(p, v);
    for (qint64 v : {80LL, 40LL, 120LL, 16LL, 0LL, 0x00CC0020LL, 400LL, 200LL}) Put32(p, v);
    // The 16 bytes of pixels are honestly declared; it is the width and height that do not fit
    // them. 60000 x 60000 at 32 bits would need 14.4 billion bytes.
    return QuadrantEmf()
        .Raw(EmfRecord(81, p + BitmapInfoHeader(w, h, 32) + QByteArray(16, '\x7F')))
        .Bytes();  // EMR_STRETCHDIBITS
}

QByteArray EmfTextClaiming(qint64 chars) {
    QByteArray p;
    // Seventeen values and the 8 bytes of type and size make 76, the offset given for the string.
    // A value added or removed here means changing that offset as well.
    for (qint64 v : std::initializer_list<qint64>{0, 0, 400, 200, 1, 0, 0, 10, 10, chars, 76, 0, 0,
                                                  0, 0, 0, 0}) {
        Put32(p, v);
    }
    // The length is passed because the text is UTF-16 and has a zero in every second byte. Four
    // characters are present, whatever the count claims.
    p += QByteArray("V\0o\0r\0b\0", 8);
    return QuadrantEmf().Raw(EmfRecord(84, p)).Bytes();  // EMR_EXTTEXTOUTW
}

// The fig2dev sample with the height of its font (EMR_EXTCREATEFONTINDIRECTW)
// changed.
QByteArray EmfWithFontHeight(qint64 height) {
    QByteArray bytes = ReadAll(DataFile("quadrants-fig2dev.emf"));
    // The walk ends at a size below 8, which could not advance past a record's own fields. The
    // check on at + 16 keeps the height, the last field touched, inside the array.
    for (int at = 0; at + 16 <= bytes.size() && Get32(bytes, at + 4) >= 8;
         at += static_cast<int>(Get32(bytes, at + 4))) {
        if (Get32(bytes, at) == 82) {
            // The object's handle sits at offset 8 and the font description begins at 12 with its
            // height.
            Set32(bytes, at + 12, height);
            return bytes;
        }
    }
    // Without a font record the result is empty, which hostileContentStaysBounded reports as a
    // failure instead of testing an unchanged file.
    return {};
}

QByteArray EmfOfFullRectangles(int count) {
    const QByteArray one =
        TEmfBuilder(QRect(0, 0, 400, 200)).Rectangle(QRect(0, 0, 400, 200)).Bytes(false).mid(108);
    return TEmfBuilder(QRect(0, 0, 400, 200)).Brush(1, kYellow).Raw(one.repeated(count)).Bytes();
}

QByteArray WmfRecordSizeAt(int nth, quint32 words, bool placeable = true) {
    QByteArray bytes = QuadrantWmf(placeable).Bytes();
    // Counting starts at the first record after the headers, whereas in NthEmfRecord number 0 is
    // the header. With the placeable header the first record is at 22 + 18 = 40.
    int at = (placeable ? 22 : 0) + 18;
    // WMF sizes count 16-bit words, so they are doubled to give bytes.
    for (int i = 0; i < nth; ++i) at += 2 * static_cast<int>(Get32(bytes, at));
    Set32(bytes, at, words);
    return bytes;
}

QByteArray WmfWithFrame(int left, int right, int inch) {
    QByteArray bytes = QuadrantWmf(true).Bytes();
    // In the placeable header the frame starts at byte 6 as left, top, right and bottom, followed
    // by the units per inch at 14. Top and bottom stay as they were.
    Set16(bytes, 6, left);
    Set16(bytes, 10, right);
    Set16(bytes, 14, inch);
    return bytes;
}

QByteArray WmfOf(std::initializer_list<QByteArray> records) {
    TWmfBuilder wmf(QRect(0, 0, 4800, 2400), true);
    for (const QByteArray& r : records) wmf.Raw(r);
    return wmf.Bytes();
}

QByteArray WmfRecord(int function, const QByteArray& params) {
    QByteArray r;
    // The size is in words and includes its own two and the one of the function number, so a
    // record without parameters has size 3. The parameters must have an even number of bytes.
    Put32(r, 3 + params.size() / 2);
    Put16(r, function);
    return r + params;
}

QByteArray Words(std::initializer_list<int> words) {
    QByteArray b;
    for (int w : words) Put16(b, w);
    return b;
}

QByteArray WmfOfManyRecords(int records) {
    return WmfOf({WmfRecord(0x001E, {}).repeated(records)});  // SAVEDC
}

QByteArray WmfOfFullRectangles(int count) {
    TWmfBuilder wmf(QRect(0, 0, 4800, 2400), true);
    wmf.Brush(kYellow);
    // WMF parameters come in reverse order: bottom, right, top, left. Seven words make 14 bytes,
    // so even 2^20 of these stay under the size limit.
    const QByteArray one = WmfRecord(0x041B, Words({2400, 4800, 0, 0}));
    return wmf.Raw(one.repeated(count)).Bytes();
}

QByteArray WmfBitmapClaiming(int w, int h) {
    // DIBSTRETCHBLT: rop, source size and origin, destination size and origin.
    const QByteArray params = Words({0x0020, 0x00CC, h, w, 0, 0, 2400, 4800, 0, 0}) +
                              BitmapInfoHeader(w, h, 24) + QByteArray(16, '\x7F');
    return WmfOf({WmfRecord(0x0B41, params)});
}

QByteArray WmfHeaderClaiming(int objects, quint32 largestRecord) {
    QByteArray bytes = QuadrantWmf(true).Bytes();
    // 22 skips the placeable header. These two fields are what a player would size its object
    // table and record buffer from; the records that follow stay valid.
    Set16(bytes, 22 + 10, objects);
    Set32(bytes, 22 + 12, largestRecord);
    return bytes;
}

}  // namespace

// QTest columns and QFETCH pass values through QVariant, which needs this for a type of our own.
// The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(TProbes)

class PictureLoaderTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the tests and runs none of them if it fails, so the rest can rely
    // on the directory.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Qt Test finds these slots by name: each is run as a test, once for each row its partner
    // ending in _data has added.
    void nearestSampleMap_data();
    void nearestSampleMap();
    void loadSize_data();
    void loadSize();
    void coversTarget_data();
    void coversTarget();
    void wmfEdgesAreCrisp();
    void memoDecodesOncePerFileAndSize();
    void refusesDamaged_data();
    void refusesDamaged();
    void hostileContentStaysBounded_data();
    void hostileContentStaysBounded();
    void metafileKindsByContent_data();
    void metafileKindsByContent();

private:
    // Returns the path, or an empty string if the file could not be opened or fully written.
    // Existing files are replaced. Empty content counts as success, which the empty-file row
    // needs. The file is closed on return, before a loader opens it.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
        return path;
    }
    QTemporaryDir m_dir;
};

void PictureLoaderTest::nearestSampleMap_data() {
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("samples");
    QTest::addColumn<std::vector<int>>("expected");
    QTest::newRow("same size") << 4 << 4 << std::vector<int>{0, 1, 2, 3};
    // Each output takes the sample under its centre, at (2i + 1) * samples / (2 * outputs) rounded
    // down. Here that is 0.2, 0.6, 1.0, 1.4 and 1.8; the exact 1.0 belongs to sample 1.
    QTest::newRow("stretched") << 5 << 2 << std::vector<int>{0, 0, 1, 1, 1};
    QTest::newRow("shrunk") << 2 << 6 << std::vector<int>{1, 4};
    // The second output needs 3 * INT_MAX / 4, whose product does not fit in an int, so the map
    // has to be computed in a wider type.
    QTest::newRow("widest sizes, no overflow")
        << 2 << INT_MAX << std::vector<int>{536870911, 1610612735};
    QTest::newRow("no outputs") << 0 << 7 << std::vector<int>{};
    QTest::newRow("negative outputs") << -3 << 7 << std::vector<int>{};
}

void PictureLoaderTest::nearestSampleMap() {
    QFETCH(int, outputs);
    QFETCH(int, samples);
    QFETCH(std::vector<int>, expected);
    QCOMPARE(NearestSampleMap(outputs, samples), expected);
}

void PictureLoaderTest::loadSize_data() {
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("smaller than target") << QSize(64, 48) << QSize(456, 246) << QSize(64, 48);
    QTest::newRow("larger than target") << QSize(4000, 3000) << QSize(456, 246) << QSize(456, 246);
    // Each axis is limited by itself: the width drops from 300 to 200 while the height stays at
    // 100, so the shape may change.
    QTest::newRow("mixed") << QSize(300, 100) << QSize(200, 400) << QSize(200, 100);
    // The target does not limit this one, but its 16 million pixels are too many. Both sides are
    // scaled by 0.512, giving 4096 x 1024, or 4194304 pixels.
    QTest::newRow("capped evenly") << QSize(8000, 2000) << QSize(17409, 17409) << QSize(4096, 1024);
    // The target comes first, cutting the claim to 17409 x 17409, and the pixel cap then reduces
    // that evenly to 2048 x 2048.
    QTest::newRow("forged header")
        << QSize(65500, 65500) << QSize(17409, 17409) << QSize(2048, 2048);
    QTest::newRow("metafile at the largest Area")
        << QSize(17409, 17409) << QSize(17409, 17409) << QSize(2048, 2048);
    QTest::newRow("empty target") << QSize(10, 10) << QSize(0, 5) << QSize();
}

void PictureLoaderTest::loadSize() {
    QFETCH(QSize, natural);
    QFETCH(QSize, target);
    QFETCH(QSize, expected);
    const QSize got = PictureLoadSize(natural, target);
    QCOMPARE(got, expected);
    // The product is formed in 64 bits. The empty QSize of the last row is -1 x -1, whose product
    // of 1 passes as well.
    QVERIFY(qint64(got.width()) * got.height() <= kMaxPicturePixels);
}

void PictureLoaderTest::coversTarget_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("tolerance");  // per channel: JPEG is lossy, vectors antialiased
    QTest::addColumn<bool>("gray");
    QTest::addColumn<TProbes>("probes");
    QTest::addColumn<QRectF>("text");  // fractions of the image where text is drawn

    const QImage small = Quadrants(64, 48);
    // Metafiles are stretched to fill area although their shape is 2:1, while bitmaps smaller than
    // it keep their size. The capped size is what PictureLoadSize gives for largest.
    const QSize area(456, 246), largest(17409, 17409), capped(2048, 2048);
    const TProbes exact = QuadrantProbes(0);
    QTest::newRow("jpeg, natural size")
        << EncodeJpeg(small) << "jpg" << area << QSize(64, 48) << 40 << false << exact << QRectF();
    QTest::newRow("jpeg, shrunk") << EncodeJpeg(small) << "jpeg" << QSize(16, 12) << QSize(16, 12)
                                  << 40 << false << exact << QRectF();
    // The picture shrinks 24 times across but 30 times down, so one common factor for both axes
    // would not give the asked size.
    QTest::newRow("jpeg, large, DCT-scaled")
        << EncodeJpeg(Quadrants(2400, 1800)) << "jpg" << QSize(100, 60) << QSize(100, 60) << 40
        << false << exact << QRectF();
    QTest::newRow("jpeg, gray") << EncodeJpeg(small, true) << "jpg" << area << QSize(64, 48) << 40
                                << true << exact << QRectF();
    QTest::newRow("bmp, natural size") << EncodeQt(small, "bmp") << "bmp" << area << QSize(64, 48)
                                       << 0 << false << exact << QRectF();
    QTest::newRow("bmp, shrunk") << EncodeQt(small, "bmp") << "bmp" << QSize(32, 20)
                                 << QSize(32, 20) << 0 << false << exact << QRectF();
    QTest::newRow("bmp, 8-bit palette")
        << EncodeQt(small.convertToFormat(QImage::Format_Indexed8), "bmp") << "bmp" << area
        << QSize(64, 48) << 0 << false << exact << QRectF();
    for (int bits : {8, 24, 32}) {
        QTest::addRow("bmp, top-down, %d bits", bits)
            << TopDownBitmap(small, bits) << "bmp" << area << QSize(64, 48) << 0 << false << exact
            << QRectF();
    }
    QTest::newRow("bmp, top-down, shrunk") << TopDownBitmap(small, 24) << "bmp" << QSize(32, 20)
                                           << QSize(32, 20) << 0 << false << exact << QRectF();
    QTest::newRow("jpeg, progressive") << EncodeJpeg(small, false, 95, true) << "jpg" << area
                                       << QSize(64, 48) << 40 << false << exact << QRectF();

    QTest::newRow("emf") << CircleEmf() << "emf" << area << area << 8 << false
                         << exact + kMiddleYellow << QRectF();
    QTest::newRow("emf, largest Area") << CircleEmf() << "emf" << largest << capped << 8 << false
                                       << exact + kMiddleYellow << QRectF();
    QTest::newRow("emf, clipped") << ClippedEmf() << "emf" << area << area << 8 << false
                                  << exact + kMiddleYellow << QRectF();
    // The corners are probed a little inside the edge, so the outermost pixels of this sample are
    // not judged.
    QTest::newRow("emf from fig2dev")
        << ReadAll(DataFile("quadrants-fig2dev.emf")) << "emf" << area << area << 8 << false
        << QuadrantProbes(0.04) + kMiddleYellow << QRectF(0.31, 0.78, 0.2, 0.15);
    QTest::newRow("wmf, placeable") << QuadrantWmf(true).Bytes() << "wmf" << area << area << 8
                                    << false << exact + kMiddleYellow + kPie << QRectF();
    // The standard form has no frame in its header, so the size has to come from the records.
    QTest::newRow("wmf, standard") << QuadrantWmf(false).Bytes() << "wmf" << area << area << 8
                                   << false << exact + kMiddleYellow + kPie << QRectF();
    QTest::newRow("wmf, largest Area") << QuadrantWmf(true).Bytes() << "wmf" << largest << capped
                                       << 8 << false << exact + kMiddleYellow + kPie << QRectF();
    QTest::newRow("wmf, header sizes wrong") << WmfWithWrongSizes() << "wmf" << area << area << 8
                                             << false << exact + kMiddleYellow + kPie << QRectF();
    // The declared frame is the picture, margins included, for both kinds.
    QTest::newRow("emf, drawn only in its middle")
        << MiddleEmf() << "emf" << area << area << 8 << false << kMiddleRed << QRectF();
    QTest::newRow("wmf, drawn only in its middle")
        << MiddleWmf(QRect(0, 0, 200, 100)) << "wmf" << area << area << 8 << false << kMiddleRed
        << QRectF();
    // The frame starts at a negative x and a large y, so a loader that did not subtract the origin
    // would show the red out of place or not at all.
    QTest::newRow("wmf, frame away from the origin")
        << MiddleWmf(QRect(-1000, 3000, 2000, 1000)) << "wmf" << area << area << 8 << false
        << kMiddleRed << QRectF();
    QTest::newRow("wmf from libuemf")
        << ReadAll(DataFile("quadrants-libuemf.wmf")) << "wmf" << area << area << 8 << false
        << QuadrantProbes(0.02) + kMiddleYellow << QRectF(0.31, 0.8, 0.22, 0.14);
}

void PictureLoaderTest::coversTarget() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    QFETCH(QSize, target);
    QFETCH(QSize, expected);
    QFETCH(int, tolerance);
    QFETCH(bool, gray);
    QFETCH(TProbes, probes);
    QFETCH(QRectF, text);
    QVERIFY(!bytes.isEmpty());
    const QImage image = LoadPicture(Write("picture." + suffix, bytes), target);
    QCOMPARE(image.size(), expected);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    for (const TProbe& probe : probes) {
        // A fraction of 1 gives the width itself, one past the last pixel: 1.0 * 64 is 64 and is
        // cut to 63.
        const QPoint at(std::min(static_cast<int>(probe.At.x() * w), w - 1),
                        std::min(static_cast<int>(probe.At.y() * h), h - 1));
        QRgb want = probe.Colour;
        if (gray) want = qRgb(qGray(want), qGray(want), qGray(want));
        const QRgb got = image.pixel(at);
        QVERIFY2(Near(got, want, tolerance), qPrintable(QString("at (%1, %2): %3, not %4")
                                                            .arg(at.x())
                                                            .arg(at.y())
                                                            .arg(got, 8, 16)
                                                            .arg(want, 8, 16)));
    }
    if (!text.isEmpty()) {
        // QPoint takes integers, so the fractions are cut down to whole pixels. The box includes
        // its right and bottom edges, and the loops below run up to them.
        const QRect box(QPoint(text.left() * w, text.top() * h),
                        QPoint(text.right() * w, text.bottom() * h));
        // The text is black: no channel bright, as the blue quadrant's is.
        int dark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                dark += std::max({qRed(p), qGreen(p), qBlue(p)}) < 100;
            }
        }
        // A twentieth of the box must be dark. For the fig2dev sample at 456 x 246 the box is 92 x
        // 38 pixels, so more than 174 are needed.
        QVERIFY2(dark > box.width() * box.height() / 20, qPrintable(QString("%1 dark").arg(dark)));
    }
}

// Shapes keep hard edges at any scale, as the bitmap formats do: every pixel
// is one of the picture's own colours, none a blend of two.
void PictureLoaderTest::wmfEdgesAreCrisp() {
    // Odd sizes make the quadrants meet inside a pixel, at 228.5 and 123.5, which is where an
    // antialiasing renderer would leave a blend.
    const QImage image = LoadPicture(Write("crisp.wmf", QuadrantWmf(true).Bytes()), {457, 247});
    QCOMPARE(image.size(), QSize(457, 247));
    // Black and white are left out on purpose of this set's use below: an outline or bare
    // background counts as a foreign colour too.
    const std::set<QRgb> own{kQuadrant[0], kQuadrant[1], kQuadrant[2],
                             kQuadrant[3], kYellow,      qRgb(255, 0, 255)};
    std::set<QRgb> blends;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!own.count(image.pixel(x, y))) blends.insert(image.pixel(x, y));
        }
    }
    // The message may be built even when the check passes, so the first element must not be read
    // from an empty set.
    QVERIFY2(blends.empty(), qPrintable(QString("%1 blended colours, such as %2")
                                            .arg(blends.size())
                                            .arg(blends.empty() ? 0 : *blends.begin(), 8, 16)));
}

// The same file at the same size is decoded once; another size, another
// file at the path, or no file there any more is looked at anew.
void PictureLoaderTest::memoDecodesOncePerFileAndSize() {
    TPictureMemo memo;
    const QString path = Write("memo.bmp", EncodeQt(Quadrants(64, 48), "bmp"));
    const QImage first = memo.Load(path, QSize(40, 30));
    QCOMPARE(first.size(), QSize(40, 30));
    // Copies of a QImage share its cache key, while a fresh decode gets a new one. Equal keys
    // therefore show that the held image was returned, which comparing pixels could not.
    QCOMPARE(memo.Load(path, QSize(40, 30)).cacheKey(), first.cacheKey());
    QCOMPARE(memo.Load(path, QSize(20, 10)).size(), QSize(20, 10));

    QVERIFY(!Write("memo.bmp", EncodeQt(Quadrants(32, 32), "bmp")).isEmpty());
    // The 32 x 32 file limited to 40 x 30 gives 32 x 30, whereas the replaced file gave 40 x 30,
    // so a stale result would be noticed.
    QCOMPARE(memo.Load(path, QSize(40, 30)).size(), QSize(32, 30));
    QVERIFY(QFile::remove(path));
    QVERIFY(memo.Load(path, QSize(40, 30)).isNull());
}

void PictureLoaderTest::refusesDamaged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    const QByteArray jpeg = EncodeJpeg(Quadrants(64, 48));
    const QByteArray bmp = EncodeQt(Quadrants(64, 48), "bmp");
    const QByteArray emf = CircleEmf();
    const QByteArray wmf = QuadrantWmf(true).Bytes();
    QByteArray garbled = jpeg;
    // The scan header is passed over and the damage begins in the coded data, so the headers still
    // parse and the fault shows up during decoding.
    const int scan = garbled.indexOf("\xFF\xDA") + 30;
    // An FF followed by a nonzero byte reads as a marker within the scan. The last two bytes, the
    // end marker, are left alone, so the file still looks complete.
    for (int i = scan; i < garbled.size() - 2; i += 7) garbled[i] = static_cast<char>(0xFF);

    QTest::newRow("empty file") << QByteArray() << "jpg";
    QTest::newRow("text") << QByteArray("not a picture at all\n") << "bmp";
    QTest::newRow("png is not read") << EncodeQt(Quadrants(8, 8), "png") << "jpg";
    for (const char* suffix : {"jpg", "bmp", "emf", "wmf"}) {
        QTest::addRow("random bytes named .%s", suffix) << Random(5000, 3) << suffix;
    }

    QTest::newRow("jpeg signature only") << QByteArray("\xFF\xD8\xFF\xE0", 4) << "jpg";
    QTest::newRow("jpeg truncated") << jpeg.left(jpeg.size() / 2) << "jpg";
    QTest::newRow("jpeg garbled scan") << garbled << "jpg";
    QTest::newRow("jpeg forged 65500 x 65500") << ForgedHugeJpeg() << "jpg";
    QTest::newRow("jpeg signature, then noise") << NoiseAfter(jpeg, 3) << "jpg";

    QTest::newRow("bmp truncated") << bmp.left(bmp.size() / 2) << "bmp";
    QTest::newRow("bmp header only") << bmp.left(20) << "bmp";
    QTest::newRow("bmp forged 100000 x 100000") << ForgedBitmap(100000, 100000, 24) << "bmp";
    QTest::newRow("bmp claiming 14 GB") << ForgedBitmap(60000, 60000, 32) << "bmp";
    // At 24 bits these pixels would take 192 MiB. Allocating them before looking at the file's
    // length would break the 48 MiB limit in refusesDamaged.
    QTest::newRow("bmp claiming 8192 x 8192, no pixels") << ForgedBitmap(8192, 8192, 24) << "bmp";
    QTest::newRow("bmp signature, then noise") << NoiseAfter(bmp, 2) << "bmp";

    QTest::newRow("emf truncated") << emf.left(emf.size() / 2) << "emf";
    QTest::newRow("emf without end record") << QuadrantEmf().Bytes(false) << "emf";
    QTest::newRow("emf header, then noise") << NoiseAfter(emf, 108) << "emf";
    // The inclusive width is 2^32, which overflows 32-bit arithmetic.
    QTest::newRow("emf bounds of 2^31")
        << EmfWithBounds(-0x80000000LL, 0, 0x7FFFFFFF, 200) << "emf";
    // Bounds are inclusive, so a right edge of -1 with a left edge of 0 is a width of 0.
    QTest::newRow("emf empty bounds") << EmfWithBounds(0, 0, -1, -1) << "emf";
    QTest::newRow("emf declaring more bytes than it has")
        << EmfWithDeclaredBytes(emf.size() + 4) << "emf";
    QTest::newRow("emf description beyond its header")
        << EmfWithHeaderField(60, 0x10000000) << "emf";
    QTest::newRow("emf pixel format beyond its header") << EmfWithHeaderField(88, 4096) << "emf";
    QTest::newRow("emf record of size 0") << EmfRecordSizeAt(3, 0) << "emf";
    QTest::newRow("emf record size not in words") << EmfRecordSizeAt(3, 14) << "emf";
    // The size is a multiple of 4, so alignment does not rule it out. Added to an offset in 32
    // bits it would wrap and step back 16 bytes.
    QTest::newRow("emf record of 4 GiB") << EmfRecordSizeAt(3, 0xFFFFFFF0) << "emf";
    QTest::newRow("emf of more than 2^20 records")
        << EmfOfManyRecords(kMaxMetafileRecords) << "emf";
    QTest::newRow("emf over 32 MiB") << EmfWithComment(kMaxMetafileBytes) << "emf";

    QTest::newRow("wmf truncated") << wmf.left(wmf.size() / 2) << "wmf";
    QTest::newRow("wmf without end record") << QuadrantWmf(true).Bytes(false) << "wmf";
    QTest::newRow("wmf header, then noise") << NoiseAfter(wmf, 40) << "wmf";
    QTest::newRow("wmf empty frame") << WmfWithFrame(100, 100, 1440) << "wmf";
    QTest::newRow("wmf frame of no units per inch") << WmfWithFrame(0, 4800, 0) << "wmf";
    QTest::newRow("wmf record of size 0") << WmfRecordSizeAt(2, 0) << "wmf";
    // Doubled into bytes, this size no longer fits a signed 32-bit integer.
    QTest::newRow("wmf record beyond the file") << WmfRecordSizeAt(2, 0x7FFFFFFF) << "wmf";
    QTest::newRow("wmf standard, record beyond the file")
        << WmfRecordSizeAt(4, 40000, false) << "wmf";
    QTest::newRow("wmf of more than 2^20 records")
        << WmfOfManyRecords(kMaxMetafileRecords) << "wmf";
    QTest::newRow("wmf polygon of 65535 points in 3 words")
        << WmfOf({WmfRecord(0x0324, Words({0xFFFF, 10, 10, 20, 20}))}) << "wmf";
}

// Refused quickly: within a second and without holding much memory here.
void PictureLoaderTest::refusesDamaged() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    const QString path = Write("broken." + suffix, bytes);
    QVERIFY(!path.isEmpty());
    // The peak is reset first; otherwise a higher one left by an earlier row would hide what this
    // load adds.
    ResetPeak();
    const long before = PeakKilobytes();
    QElapsedTimer clock;
    clock.start();
    // The largest target is asked for, so a small target cannot be what keeps time and memory low.
    QVERIFY(LoadPicture(path, QSize(17409, 17409)).isNull());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QVERIFY2(PeakKilobytes() - before < 48 * 1024,
             qPrintable(QString("%1 KiB more").arg(PeakKilobytes() - before)));
    QVERIFY(LoadPicture(m_dir.filePath("missing." + suffix), QSize(100, 100)).isNull());
}

void PictureLoaderTest::hostileContentStaysBounded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("millis");
    // The slow rows hold valid work that may run until the sandbox's own time limit; the extra
    // second allows for starting and clearing up.
    const int quick = 1000, timedOut = TSandboxLimits{}.Millis + 1000;
    QTest::newRow("emf polygon claiming 2^31 points")
        << EmfPolygonClaiming(0x7FFFFFFF) << "emf" << quick;
    QTest::newRow("emf bitmap claiming 60000 x 60000")
        << EmfBitmapClaiming(60000, 60000) << "emf" << quick;
    QTest::newRow("emf text claiming 2^30 characters")
        << EmfTextClaiming(0x40000000) << "emf" << quick;
    QTest::newRow("emf text 8 million units high, which aborts librsvg")
        << EmfWithFontHeight(-8000000) << "emf" << quick;
    // The 16 records held back leave room for the header, the brush and the end record, so the
    // file passes the count limit and its drawing is really attempted.
    QTest::newRow("emf of 2^20 full-size rectangles")
        << EmfOfFullRectangles(kMaxMetafileRecords - 16) << "emf" << timedOut;
    QTest::newRow("wmf bitmap claiming 65535 x 65535")
        << WmfBitmapClaiming(0xFFFF, 0xFFFF) << "wmf" << quick;
    QTest::newRow("wmf header claiming 65535 objects and a 4 GiB record")
        << WmfHeaderClaiming(0xFFFF, 0xFFFFFFFF) << "wmf" << quick;
    QTest::newRow("wmf text of 65535 characters in 4 words")
        << WmfOf({WmfRecord(0x0521, Words({0xFFFF, 0x6F56, 10, 10}))}) << "wmf" << quick;
    QTest::newRow("wmf of 2^20 full-size rectangles")
        << WmfOfFullRectangles(kMaxMetafileRecords - 16) << "wmf" << timedOut;
}

// Absurd records inside a sound structure reach the decoders: whatever they
// make of them, the result is a picture of the asked size or none, in time,
// and this process keeps its memory.
void PictureLoaderTest::hostileContentStaysBounded() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    QFETCH(int, millis);
    QVERIFY(!bytes.isEmpty());
    const QString path = Write("hostile." + suffix, bytes);
    QVERIFY(!path.isEmpty());
    ResetPeak();
    const long before = PeakKilobytes();
    QElapsedTimer clock;
    clock.start();
    const QImage image = LoadPicture(path, QSize(17409, 17409));
    QVERIFY2(clock.elapsed() < millis, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    // Unlike in refusesDamaged, a picture is acceptable here, but only at the capped size for this
    // target. A partial or odd-sized image fails.
    QVERIFY(image.isNull() || image.size() == QSize(2048, 2048));
    QVERIFY2(PeakKilobytes() - before < 48 * 1024,
             qPrintable(QString("%1 KiB more").arg(PeakKilobytes() - before)));
}

void PictureLoaderTest::metafileKindsByContent_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("kind");
    // The column holds plain ints, so the enum needs no metatype declaration of its own.
    const auto kind = [](TMetafileKind k) { return static_cast<int>(k); };
    QTest::newRow("emf") << CircleEmf() << kind(TMetafileKind::Enhanced);
    QTest::newRow("wmf, placeable") << QuadrantWmf(true).Bytes() << kind(TMetafileKind::Windows);
    QTest::newRow("wmf, standard") << QuadrantWmf(false).Bytes() << kind(TMetafileKind::Windows);
    // The signature sits at bytes 40 to 43. The 40 bytes kept still begin with a valid header
    // record type, so that alone must not be enough.
    QTest::newRow("emf record without signature")
        << CircleEmf().left(40) + QByteArray(4, 'x') << kind(TMetafileKind::None);
    // The first two words, type 1 and a header of 9 words, are those of a real WMF; the version is
    // the one thing wrong with it.
    QTest::newRow("wmf header of another version")
        << Words({1, 9, 0x0200}) + QByteArray(40, '\0') << kind(TMetafileKind::None);
    QTest::newRow("jpeg") << EncodeJpeg(Quadrants(8, 8)) << kind(TMetafileKind::None);
    QTest::newRow("empty") << QByteArray() << kind(TMetafileKind::None);
}

void PictureLoaderTest::metafileKindsByContent() {
    QFETCH(QByteArray, head);
    QFETCH(int, kind);
    // 44 bytes reach just to the end of the EMF signature, so the kind must be told from no more
    // than that. Shorter input is passed whole.
    QCOMPARE(static_cast<int>(SniffMetafile(head.left(44))), kind);
}

// Returns the count of failed tests from qExec, 0 if all passed, so a caller can add it up with
// others or use it as an exit code.
int RunPictureLoaderTest(int argc, char** argv) {
    PictureLoaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PictureLoaderTest.moc"

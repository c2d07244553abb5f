#include <QTest>
#include <set>

#include "AgePalette.h"
#include "AreaPicture.h"
#include "Colors.h"
#include "Generation.h"
#include "ViewTestSupport.h"

using namespace vorb;
using namespace vorb::test;

Q_DECLARE_METATYPE(QRect)

namespace {

constexpr TColor kMarker = 0x123456;  // a colour no rule paints

// Every pixel of the picture, as composed.
QImage Whole(const TAreaPicture& p) {
    return p.Compose(p.Rect());
}

}  // namespace

class AreaPictureTest : public QObject {
    Q_OBJECT
private slots:
    void pixelsFollowGeometry_data();
    void pixelsFollowGeometry();
    void gridToggleTwiceIsBitExact_data();
    void gridToggleTwiceIsBitExact();
    void paintCellAges_data();
    void paintCellAges();
    void vacateRestoresBackground();
    void refreshResetsAges();
    void repaintWithoutResetShowsAges();
    void composeMatchesPixelAt_data();
    void composeMatchesPixelAt();
    void stepPainterAgreesWithPaintCell_data();
    void stepPainterAgreesWithPaintCell();
    void stepPainterMatchesFullRepaint_data();
    void stepPainterMatchesFullRepaint();
    void memoryStaysBoundedAtLargestSettings();
};

void AreaPictureTest::pixelsFollowGeometry_data() {
    QTest::addColumn<int>("animalSize");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("background");
    for (int size : {1, 2, 6, 16}) {
        for (bool grid : {false, true}) {
            for (bool bg : {false, true}) {
                QTest::addRow("size %d grid %d background %d", size, grid, bg)
                    << size << grid << bg;
            }
        }
    }
}

// Cells are painted in distinct colours; each pixel is then classified from
// the cell squares and line positions alone, independently of the picture's
// own arithmetic.
void AreaPictureTest::pixelsFollowGeometry() {
    QFETCH(int, animalSize);
    QFETCH(bool, grid);
    QFETCH(bool, background);
    const int cols = 4, rows = 3, pitch = animalSize + 1;
    TAppearance look = Look(animalSize);
    if (background) look = WithBackground(look);
    TAreaPicture pic(cols, rows, animalSize);
    QCOMPARE(pic.Size(), QSize(pitch * cols + 1, pitch * rows + 1));
    const TBackgroundPtr bg = GradientBackground(pic.Size(), pic.Size());
    pic.PrepareImage(look, grid, {bg, {}});
    auto cellColour = [](int c, int r) { return TColor(0x010101 * (c + 1) + 0x100000 * r); };
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            if ((c + r) % 3 != 0) pic.FillCell(c, r, cellColour(c, r));
        }
    }
    std::set<int> lines;
    for (int i = 0; i <= std::max(cols, rows); ++i) lines.insert(i * pitch);
    const QImage composed = Whole(pic);
    for (int y = 0; y < pic.Size().height(); ++y) {
        for (int x = 0; x < pic.Size().width(); ++x) {
            const TColor ground = background ? FromQRgb(bg->PixelAt(x, y)) : look.AreaColor;
            TColor expected = ground;
            bool inCell = false;
            for (int c = 0; c < cols && !inCell; ++c) {
                for (int r = 0; r < rows && !inCell; ++r) {
                    if (!CellRect(c, r, animalSize).contains(x, y)) continue;
                    inCell = true;
                    if ((c + r) % 3 != 0) expected = cellColour(c, r);
                }
            }
            if (!inCell) {
                const bool crossing = lines.count(x) && lines.count(y);
                QVERIFY(lines.count(x) || lines.count(y));
                if (grid && !crossing) expected = ground ^ look.GridColor;
            }
            QCOMPARE(pic.PixelAt(x, y), expected);
            QCOMPARE(FromQRgb(composed.pixel(x, y)), expected);
        }
    }
    if (animalSize == 1) {
        // One pixel per cell at odd coordinates.
        QCOMPARE(pic.PixelAt(2 * 3 + 1, 2 * 2 + 1), cellColour(3, 2));
    }
}

void AreaPictureTest::gridToggleTwiceIsBitExact_data() {
    QTest::addColumn<bool>("gridFirst");
    QTest::addColumn<bool>("background");
    QTest::newRow("grid laid, plain") << true << false;
    QTest::newRow("grid laid, background") << true << true;
    QTest::newRow("no grid, background") << false << true;
}

void AreaPictureTest::gridToggleTwiceIsBitExact() {
    QFETCH(bool, gridFirst);
    QFETCH(bool, background);
    TAnimals cells(20, 13);
    AllCodes(cells);
    TAppearance look = Look(5);
    if (background) look = WithBackground(look);
    TAreaPicture pic(20, 13, 5);
    pic.RepaintArea(cells, false, look, 1, gridFirst,
                    {GradientBackground(pic.Size(), {37, 29}), {}});
    const QImage before = Whole(pic);
    pic.DrawGrid(look.GridColor);
    QCOMPARE(pic.GridShown(), !gridFirst);
    const QImage toggled = Whole(pic);
    // Exactly the non-crossing line pixels change, each by GridColor.
    const QRgb mask = ToQRgb(look.GridColor) & 0xFFFFFF;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool v = x % 6 == 0, h = y % 6 == 0;
            QCOMPARE(toggled.pixel(x, y), v != h ? before.pixel(x, y) ^ mask : before.pixel(x, y));
        }
    }
    pic.DrawGrid(look.GridColor);
    QCOMPARE(Whole(pic), before);
}

void AreaPictureTest::paintCellAges_data() {
    QTest::addColumn<bool>("colorEach");
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("expectedPending");
    QTest::addColumn<int>("expectedColour");  // -1: the cell keeps its old colour
    const TAppearance a = Look(6);
    const int start = ComputeAgeStart(0xFF0000);
    auto age = [&](int code) {
        return AgeColor(static_cast<std::uint8_t>(code), start, a.AreaColor);
    };
    QTest::newRow("253 wraps to 3") << true << 253 << 3 << age(3);
    QTest::newRow("254 wraps to 3") << true << 254 << 3 << age(3);
    QTest::newRow("252 to 253") << true << 252 << 253 << age(253);
    QTest::newRow("3 to 4") << true << 3 << 4 << age(4);
    QTest::newRow("ColorEach off keeps code, paints nothing") << false << 200 << 200 << -1;
    QTest::newRow("ColorEach off, code 3") << false << 3 << 3 << -1;
    QTest::newRow("born") << true << 2 << 2 << a.AnimalColor;
    QTest::newRow("born, ColorEach off") << false << 2 << 2 << a.AnimalColor;
    QTest::newRow("vacate") << true << 1 << 1 << a.AreaColor;
    QTest::newRow("255 is never painted") << true << 255 << 255 << -1;
    QTest::newRow("empty is never painted") << true << 0 << 0 << -1;
}

void AreaPictureTest::paintCellAges() {
    QFETCH(bool, colorEach);
    QFETCH(int, pending);
    QFETCH(int, expectedPending);
    QFETCH(int, expectedColour);
    const TAppearance look = Look(6, colorEach);
    const int start = ComputeAgeStart(0xFF0000);
    TAnimals cells(3, 3);
    TAreaPicture pic(3, 3, 6);
    pic.PrepareImage(look, true);
    pic.FillCell(1, 1, kMarker);
    const QImage before = Whole(pic);
    cells.SetPending(1, 1, static_cast<std::uint8_t>(pending));
    pic.PaintCell(cells, 1, 1, look, start);
    QCOMPARE(int(cells.Pending(1, 1)), expectedPending);
    const TColor colour = expectedColour < 0 ? kMarker : expectedColour;
    const QRect square = CellRect(1, 1, 6);
    const QImage after = Whole(pic);
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (square.contains(x, y)) {
                QCOMPARE(pic.PixelAt(x, y), colour);
            } else {
                QCOMPARE(after.pixel(x, y), before.pixel(x, y));
            }
        }
    }
}

void AreaPictureTest::vacateRestoresBackground() {
    const TAppearance look = WithBackground(Look(6));
    TAreaPicture pic(8, 5, 6);
    const TBackgroundPtr bg = GradientBackground(pic.Size(), {23, 11});
    TAnimals cells(8, 5);
    Soup(cells, 0.5);
    pic.RepaintArea(cells, false, look, 1, true, {bg, {}});
    cells.SetPending(2, 3, csBorn);
    pic.PaintCell(cells, 2, 3, look, 1);
    const QImage born = Whole(pic);
    cells.SetPending(2, 3, csVacate);
    pic.PaintCell(cells, 2, 3, look, 1);
    const QImage vacated = Whole(pic);
    const QRect square = CellRect(2, 3, 6);
    QVERIFY(square.width() == 6);
    // The square holds the stretched picture's pixels; the grid ring around it
    // and everything else are as before.
    for (int y = 0; y < vacated.height(); ++y) {
        for (int x = 0; x < vacated.width(); ++x) {
            if (square.contains(x, y)) {
                QCOMPARE(pic.PixelAt(x, y), FromQRgb(bg->PixelAt(x, y)));
            } else {
                QCOMPARE(vacated.pixel(x, y), born.pixel(x, y));
            }
        }
    }
}

void AreaPictureTest::refreshResetsAges() {
    const TAppearance look = Look(4);
    TAnimals cells(16, 16);
    AllCodes(cells);
    cells.SetPending(5, 5, 77);
    const TAnimals before = cells;
    TAreaPicture pic(16, 16, 4);
    pic.RepaintArea(cells, true, look, 1, false);
    for (int c = 0; c < 16; ++c) {
        for (int r = 0; r < 16; ++r) {
            const bool empty = before.State(c, r) == csEmpty;
            QCOMPARE(int(cells.State(c, r)), empty ? 0 : 3);
            QCOMPARE(cells.Pending(c, r), before.Pending(c, r));
            const QPoint p = CellToPixel(c, r, 4);
            QCOMPARE(pic.PixelAt(p.x(), p.y()), empty ? look.AreaColor : look.AnimalColor);
        }
    }
}

void AreaPictureTest::repaintWithoutResetShowsAges() {
    const TAppearance look = Look(4, false);
    const int start = ComputeAgeStart(0x808080);
    TAnimals cells(16, 16);
    AllCodes(cells);
    const TAnimals before = cells;
    TAreaPicture pic(16, 16, 4);
    pic.RepaintArea(cells, false, look, start, true);
    QVERIFY(cells == before);
    for (int c = 0; c < 16; ++c) {
        for (int r = 0; r < 16; ++r) {
            const std::uint8_t s = cells.State(c, r);
            const TColor expected = s == 0   ? look.AreaColor
                                    : s == 3 ? look.AnimalColor
                                             : AgeColor(s, start, look.AreaColor);
            const QPoint p = CellToPixel(c, r, 4);
            QCOMPARE(pic.PixelAt(p.x() + 3, p.y() + 3), expected);
        }
    }
}

void AreaPictureTest::composeMatchesPixelAt_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("animalSize");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("background");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("size 1 whole") << 9 << 7 << 1 << QRect(0, 0, 19, 15) << 1 << false << QPoint();
    QTest::newRow("size 6 inner rect x3")
        << 30 << 20 << 6 << QRect(5, 9, 101, 77) << 3 << true << QPoint();
    QTest::newRow("one pixel") << 30 << 20 << 6 << QRect(7, 7, 1, 1) << 2 << true << QPoint();
    QTest::newRow("origin past the Area")
        << 12 << 10 << 6 << QRect(0, 0, 85, 71) << 1 << true << QPoint(-20, 30);
    QTest::newRow("1024x1024x16 scrolled")
        << 1024 << 1024 << 16 << QRect(9001, 12003, 700, 500) << 1 << true << QPoint();
    QTest::newRow("1024x1024x16 scrolled x2")
        << 1024 << 1024 << 16 << QRect(16900, 16950, 509, 459) << 2 << false << QPoint();
}

void AreaPictureTest::composeMatchesPixelAt() {
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, animalSize);
    QFETCH(QRect, rect);
    QFETCH(int, scale);
    QFETCH(bool, background);
    QFETCH(QPoint, origin);
    TAppearance look = Look(animalSize);
    if (background) look = WithBackground(look);
    TAnimals cells(cols, rows);
    AllCodes(cells);
    TAreaPicture pic(cols, rows, animalSize);
    const TBackgroundPtr bg = GradientBackground(pic.Size(), {311, 173});
    pic.RepaintArea(cells, false, look, 60, true, {bg, origin});
    // Some cells back on the ground, as vacated cells are.
    for (int c = 0; c < cols; c += 3) pic.FillGround(c, c % rows);
    const QImage image = pic.Compose(rect, scale);
    QCOMPARE(image.size(), rect.size() * scale);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const TColor want = pic.PixelAt(rect.left() + x / scale, rect.top() + y / scale);
            if (FromQRgb(image.pixel(x, y)) != want) {
                QFAIL(qPrintable(QString("device pixel %1,%2").arg(x).arg(y)));
            }
        }
    }
}

void AreaPictureTest::stepPainterAgreesWithPaintCell_data() {
    QTest::addColumn<bool>("colorEach");
    QTest::newRow("ColorEach on") << true;
    QTest::newRow("ColorEach off") << false;
}

// For every code: the step hands over what PaintCell leaves in Pending, and
// both must leave the same pixels.
void AreaPictureTest::stepPainterAgreesWithPaintCell() {
    QFETCH(bool, colorEach);
    const TAppearance look = Look(3, colorEach);
    const int start = ComputeAgeStart(0x0000FF);
    for (int code = 0; code < 256; ++code) {
        TAnimals cells(2, 2);
        TAreaPicture byCell(2, 2, 3), byStep(2, 2, 3);
        byCell.PrepareImage(look, true);
        byStep.PrepareImage(look, true);
        byCell.FillCell(1, 0, kMarker);
        byStep.FillCell(1, 0, kMarker);
        cells.SetPending(1, 0, static_cast<std::uint8_t>(code));
        byCell.PaintCell(cells, 1, 0, look, start);
        auto painter = byStep.MakeStepPainter(look, start);
        painter(1, 0, cells.Pending(1, 0));
        QVERIFY2(Whole(byCell) == Whole(byStep), qPrintable(QString::number(code)));
    }
}

void AreaPictureTest::stepPainterMatchesFullRepaint_data() {
    QTest::addColumn<bool>("colorEach");
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("model");
    QTest::newRow("ageing, plain, closed") << true << false << int(amClosed);
    QTest::newRow("ageing, background, island") << true << true << int(amIsland);
    QTest::newRow("no ageing, background, closed") << false << true << int(amClosed);
}

// Painting only what each generation hands over keeps the picture equal to a
// full repaint of the new States (well within the 251-generation age period),
// and every pixel that changes lies inside the painter's dirty rectangle.
void AreaPictureTest::stepPainterMatchesFullRepaint() {
    QFETCH(bool, colorEach);
    QFETCH(bool, background);
    QFETCH(int, model);
    TAppearance look = Look(3, colorEach);
    if (background) look = WithBackground(look);
    const int start = ComputeAgeStart(look.AnimalColor);
    TArea area;
    area.ColCount = 47;
    area.RowCount = 31;
    area.Model = static_cast<std::uint8_t>(model);
    SetAreaSize(area);
    Soup(area.cells, 0.35);
    TAreaPicture live(area.ColCount, area.RowCount, 3);
    const TBackgroundPtr bg = GradientBackground(live.Size(), {50, 40});
    live.RepaintArea(area.cells, false, look, start, true, {bg, {}});
    for (int g = 0; g < 40; ++g) {
        const QImage before = Whole(live);
        auto painter = live.MakeStepPainter(look, start);
        ComputeNextGeneration(area, look.ColorEach, painter);
        const QImage after = Whole(live);
        const QRect dirty = painter.Dirty();
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) != before.pixel(x, y)) QVERIFY(dirty.contains(x, y));
            }
        }
        TAnimals copy = area.cells;
        TAreaPicture full(area.ColCount, area.RowCount, 3);
        full.RepaintArea(copy, false, look, start, true, {bg, {}});
        QVERIFY2(after == Whole(full), qPrintable(QString("generation %1").arg(g + 1)));
    }
    QVERIFY(area.Number > 0);
}

void AreaPictureTest::memoryStaysBoundedAtLargestSettings() {
    TAreaPicture pic(1024, 1024, 16);
    QCOMPARE(pic.Size(), QSize(17409, 17409));
    // The largest background a load may keep, stretched over the whole Area.
    const TBackground bg(QImage(2048, 2048, QImage::Format_RGB32), pic.Size());
    const std::size_t total = pic.MemoryBytes() + bg.MemoryBytes();
    QCOMPARE(pic.MemoryBytes(), std::size_t(4) * 1024 * 1024);
    QVERIFY(total < std::size_t(64) * 1024 * 1024);
}

QTEST_GUILESS_MAIN(AreaPictureTest)
#include "AreaPictureTest.moc"

// SPDX-License-Identifier: MIT
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "AgePalette.h"
#include "AreaPicture.h"
#include "Colors.h"
#include "Generation.h"
#include "ViewTestSupport.h"

using namespace vorb;
using namespace vorb::test;

// Checks that TAreaPicture yields exactly the pixels a plain bitmap would hold after the same
// drawing operations. A test lays the ground with PrepareImage or RepaintArea, changes cells
// through PaintCell, FillCell, FillGround or a step painter, and reads the result through Compose
// or PixelAt. Expected values are worked out from CellRect, AgeColor and the background, or taken
// from a second picture or a bitmap painted alongside. Laying the ground comes first, since it
// decides what an unpainted cell shows. The two declarations let rectangles and appearances serve
// as test data columns.
Q_DECLARE_METATYPE(QRect)
Q_DECLARE_METATYPE(vorb::TAppearance)

namespace {

// Put into a cell beforehand, it shows whether a later call painted that cell or left it alone.
constexpr TColor kMarker = 0x123456;  // a colour no rule paints

// Every pixel of the picture, as composed.
QImage Whole(const TAreaPicture& p) {
    return p.Compose(p.Rect());
}

// The Area bitmap as the drawing operations leave it: cell squares filled
// with colours, or given back their pixels of the laid ground.
struct TBitmap {
    QImage image;
    // A picture laid with the same appearance but without painted cells, grid included.
    QImage ground;
    int animalSize;

    // right() and bottom() of a QRect are inclusive, hence the <=. With size 3, cell (0, 0) covers
    // the pixels 1 to 3 on both axes, and the grid lines at 0 and 4 are never touched.
    void Fill(int c, int r, TColor colour) {
        const QRect square = CellRect(c, r, animalSize);
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x)
                image.setPixel(x, y, ToQRgb(colour));
        }
    }
    // Copies from the same coordinates, so a stretched background continues across the cell
    // without a shift.
    void Restore(int c, int r) {
        const QRect square = CellRect(c, r, animalSize);
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x)
                image.setPixel(x, y, ground.pixel(x, y));
        }
    }
};

// Both the composed pixels and PixelAt are the bitmap's.
bool ShowsBitmap(const TAreaPicture& pic, const TBitmap& bitmap) {
    // Unequal sizes already count as different here, so the loops below stay inside both pictures.
    if (Whole(pic) != bitmap.image) return false;
    for (int y = 0; y < bitmap.image.height(); ++y) {
        for (int x = 0; x < bitmap.image.width(); ++x) {
            if (ToQRgb(pic.PixelAt(x, y)) != bitmap.image.pixel(x, y)) return false;
        }
    }
    return true;
}

}  // namespace

class AreaPictureTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the function with the _data suffix first, and then the test once for each row
    // it added.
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
    void stepPainterDirtyBoundsPaintedCells_data();
    void stepPainterDirtyBoundsPaintedCells();
    void paintingOtherColoursStaysExact_data();
    void paintingOtherColoursStaysExact();
    void memoryStaysBoundedAtLargestSettings();
    void backgroundDecodedOncePerFileAndSize();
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
    // Uses a small Area of 4 x 3 cells. A pitch is one square plus one grid line, and a last line
    // closes each axis: size 6 gives 4 * 7 + 1 = 29 by 3 * 7 + 1 = 22 pixels.
    QFETCH(int, animalSize);
    QFETCH(bool, grid);
    QFETCH(bool, background);
    const int cols = 4, rows = 3, pitch = animalSize + 1;
    TAppearance look = Look(animalSize);
    if (background) look = WithBackground(look);
    TAreaPicture pic(cols, rows, animalSize);
    QCOMPARE(pic.Size(), QSize(pitch * cols + 1, pitch * rows + 1));
    const TBackgroundPtr bg = GradientBackground(pic.Size(), pic.Size());
    // The background is handed over in every row, even when the appearance has none. The ground
    // expected is then AreaColor, so the appearance decides and not the pointer.
    pic.PrepareImage(look, grid, {bg, {}});
    // The low byte tells the column and the top byte then the row: cell (3, 2) gets 0x040404 +
    // 0x200000 = 0x240404. A cell painted in a neighbour's place is therefore noticed.
    auto cellColour = [](int c, int r) { return TColor(0x010101 * (c + 1) + 0x100000 * r); };
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Leaves (0, 0), (1, 2), (2, 1) and (3, 0) unpainted, so the bare ground is tested
            // inside squares too.
            if ((c + r) % 3 != 0) pic.FillCell(c, r, cellColour(c, r));
        }
    }
    std::set<int> lines;
    // One set serves both axes. The positions beyond the shorter axis do no harm, because no pixel
    // reaches them.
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
                // A pixel outside every square has to lie on a line, otherwise the squares and the
                // pitch do not fit together.
                QVERIFY(lines.count(x) || lines.count(y));
                // Lines are laid by XOR. Where two cross, GridColor is applied twice and cancels
                // out, so a crossing shows the plain ground.
                if (grid && !crossing) expected = ground ^ look.GridColor;
            }
            QCOMPARE(pic.PixelAt(x, y), expected);
            QCOMPARE(FromQRgb(composed.pixel(x, y)), expected);
        }
    }
    // At size 1 the pitch is 2, so cell (3, 2) is the single pixel (7, 5).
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

// DrawGrid flips the lines by XOR, so a second call with the same colour must bring back every
// bit, whichever state came first.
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
            // With size 5 the lines lie at multiples of 6. Pixel (6, 7) is on one line and
            // changes, while (6, 12) is a crossing and keeps its value.
            const bool v = x % 6 == 0, h = y % 6 == 0;
            QCOMPARE(toggled.pixel(x, y), v != h ? before.pixel(x, y) ^ mask : before.pixel(x, y));
        }
    }
    pic.DrawGrid(look.GridColor);
    QCOMPARE(Whole(pic), before);
}

// Each row gives the code waiting in Pending, the code PaintCell must leave there and the colour
// it must paint. With ColorEach on, an age moves up by one and starts again at 3 after 253. With
// it off, an age is neither advanced nor painted, yet births and vacated cells still are.
void AreaPictureTest::paintCellAges_data() {
    QTest::addColumn<bool>("colorEach");
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("expectedPending");
    QTest::addColumn<int>("expectedColour");  // -1: the cell keeps its old colour
    const TAppearance a = Look(6);
    // The test computes the same start from the same colour; the two must stay alike or the
    // expected age colours no longer fit.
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
    // The painted cell is the middle one, so a spill in any direction hits a neighbour or a grid
    // line.
    TAnimals cells(3, 3);
    TAreaPicture pic(3, 3, 6);
    pic.PrepareImage(look, true);
    // Gives the square a known colour, which the rows expecting -1 must find unchanged.
    pic.FillCell(1, 1, kMarker);
    const QImage before = Whole(pic);
    cells.SetPending(1, 1, static_cast<std::uint8_t>(pending));
    pic.PaintCell(cells, 1, 1, look, start);
    // PaintCell writes the aged code back into Pending, so the cells are an output of the call as
    // well.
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
    // The birth covers the background first, so the vacating that follows has something to take
    // away.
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
                // Read at the picture's own coordinates: the cell must show its part of the
                // stretched background, not the background's top left corner.
                QCOMPARE(pic.PixelAt(x, y), FromQRgb(bg->PixelAt(x, y)));
            } else {
                QCOMPARE(vacated.pixel(x, y), born.pixel(x, y));
            }
        }
    }
}

// A repaint with the reset flag sets living cells back to age 3 in State and paints them in
// AnimalColor, whatever their age was.
void AreaPictureTest::refreshResetsAges() {
    const TAppearance look = Look(4);
    TAnimals cells(16, 16);
    AllCodes(cells);
    // A value in Pending unlike its State shows that the reset leaves Pending alone.
    cells.SetPending(5, 5, 77);
    // RepaintArea changes the cells it is given, so the old codes are kept for comparison.
    const TAnimals before = cells;
    TAreaPicture pic(16, 16, 4);
    pic.RepaintArea(cells, true, look, 1, false);
    for (int c = 0; c < 16; ++c) {
        for (int r = 0; r < 16; ++r) {
            const std::uint8_t was = before.State(c, r);
            const bool empty = was == csEmpty;
            // Codes 1 and 2 are not alive: they keep their code and colour.
            const bool notAlive = was == csVacate || was == csBorn;
            // For example 77 and 200 both become 3, while 0, 1 and 2 stay as they are.
            QCOMPARE(int(cells.State(c, r)), empty || notAlive ? int(was) : 3);
            QCOMPARE(cells.Pending(c, r), before.Pending(c, r));
            const QPoint p = CellToPixel(c, r, 4);
            QCOMPARE(pic.PixelAt(p.x(), p.y()), empty      ? look.AreaColor
                                                : notAlive ? AgeColor(was, 1, look.AreaColor)
                                                           : look.AnimalColor);
        }
    }
}

void AreaPictureTest::repaintWithoutResetShowsAges() {
    // ColorEach is off on purpose: a full repaint still shows each cell's age, because the switch
    // governs only the painting of single steps.
    const TAppearance look = Look(4, false);
    const int start = ComputeAgeStart(0x808080);
    TAnimals cells(16, 16);
    AllCodes(cells);
    const TAnimals before = cells;
    TAreaPicture pic(16, 16, 4);
    pic.RepaintArea(cells, false, look, start, true);
    // Without the reset flag the repaint only reads the cells.
    QVERIFY(cells == before);
    for (int c = 0; c < 16; ++c) {
        for (int r = 0; r < 16; ++r) {
            const std::uint8_t s = cells.State(c, r);
            const TColor expected = s == 0   ? look.AreaColor
                                    : s == 3 ? look.AnimalColor
                                             : AgeColor(s, start, look.AreaColor);
            const QPoint p = CellToPixel(c, r, 4);
            // Looks at the last pixel of the square, offset 3 of size 4, where the reset test
            // looks at the first.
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
    // Starts in the middle of cells: x = 5 lies in column 0 and y = 9 in row 1, so the first
    // squares are cut off.
    QTest::newRow("size 6 inner rect x3")
        << 30 << 20 << 6 << QRect(5, 9, 101, 77) << 3 << true << QPoint();
    QTest::newRow("one pixel") << 30 << 20 << 6 << QRect(7, 7, 1, 1) << 2 << true << QPoint();
    QTest::newRow("origin past the Area")
        << 12 << 10 << 6 << QRect(0, 0, 85, 71) << 1 << true << QPoint(-20, 30);
    QTest::newRow("1024x1024x16 scrolled")
        << 1024 << 1024 << 16 << QRect(9001, 12003, 700, 500) << 1 << true << QPoint();
    // Ends exactly at the picture's far corner, since 16900 + 509 and 16950 + 459 are both 17409.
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
    // Some cells back on the ground, as vacated cells are, and some in colours
    // no code stands for.
    for (int c = 0; c < cols; c += 3) pic.FillGround(c, c % rows);
    for (int c = 1; c < cols; c += 3) pic.FillCell(c, c % rows, kMarker + 0x010203 * c);
    const QImage image = pic.Compose(rect, scale);
    QCOMPARE(image.size(), rect.size() * scale);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each Area pixel becomes a block of scale x scale device pixels. At scale 3, device
            // column 7 reads the Area column rect.left() + 2.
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
        // Everything is new for each code, so no colour or age carries over from the one before.
        TAnimals cells(2, 2);
        TAreaPicture byCell(2, 2, 3), byStep(2, 2, 3);
        byCell.PrepareImage(look, true);
        byStep.PrepareImage(look, true);
        byCell.FillCell(1, 0, kMarker);
        byStep.FillCell(1, 0, kMarker);
        const QImage before = Whole(byStep);
        cells.SetPending(1, 0, static_cast<std::uint8_t>(code));
        byCell.PaintCell(cells, 1, 0, look, start);
        auto painter = byStep.MakeStepPainter(look, start);
        // The step painter takes a code that is already aged, whereas PaintCell ages it itself.
        // For 253 with ColorEach on, PaintCell leaves 3 in Pending and the painter is given that
        // 3, so PaintCell has to run first.
        painter(1, 0, cells.Pending(1, 0));
        QVERIFY2(Whole(byCell) == Whole(byStep), qPrintable(QString::number(code)));
        // Codes left alone leave nothing dirty.
        QCOMPARE(painter.Dirty(), Whole(byStep) != before ? CellRect(1, 0, 3) : QRect());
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
    // The remaining three rows of 131 = 2 * 64 + 3 cover the part that fills no whole word.
    area.RowCount = 131;  // two whole words of 64 rows, which busy columns paint at once
    area.Model = static_cast<std::uint8_t>(model);
    SetAreaSize(area);
    Soup(area.cells, 0.35);
    TAreaPicture live(area.ColCount, area.RowCount, 3);
    const TBackgroundPtr bg = GradientBackground(live.Size(), {50, 40});
    // Laid earlier in other colours, as before a Refresh.
    TAppearance earlier = look;
    earlier.AnimalColor = 0x808080;
    // The second repaint has to replace everything the first one remembered about its colours, or
    // newly painted cells would not match the old ones.
    live.RepaintArea(area.cells, false, earlier, ComputeAgeStart(earlier.AnimalColor), true,
                     {bg, {}});
    live.RepaintArea(area.cells, false, look, start, true, {bg, {}});
    for (int g = 0; g < 40; ++g) {
        const QImage before = Whole(live);
        // A painter gathers its dirty rectangle over its lifetime, so each generation gets a new
        // one.
        auto painter = live.MakeStepPainter(look, start);
        // Every other generation is painted from the step's bands on three threads.
        step::SetThreads(g % 2 == 0 ? 1 : 3);
        ComputeNextGeneration(area, look.ColorEach, painter);
        step::SetThreads(0);
        const QImage after = Whole(live);
        const QRect dirty = painter.Dirty();
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                // Tests one direction only: the rectangle may be larger than the change, but
                // nothing may change outside it, or a window updating just that part would show
                // stale pixels.
                if (after.pixel(x, y) != before.pixel(x, y)) QVERIFY(dirty.contains(x, y));
            }
        }
        // RepaintArea takes cells it may alter, so the comparison picture works on a copy and the
        // running generation stays untouched.
        TAnimals copy = area.cells;
        TAreaPicture full(area.ColCount, area.RowCount, 3);
        full.RepaintArea(copy, false, look, start, true, {bg, {}});
        QVERIFY2(after == Whole(full), qPrintable(QString("generation %1").arg(g + 1)));
    }
    // A dead soup would have left nothing to paint in the later generations.
    QVERIFY(area.Number > 0);
    // Painting under the appearance the picture was laid with needs no colour
    // kept per cell.
    QCOMPARE(live.MemoryBytes(), std::size_t(area.ColCount) * area.RowCount);
}

void AreaPictureTest::stepPainterDirtyBoundsPaintedCells_data() {
    QTest::addColumn<QList<QPoint>>("cells");  // in the step's order
    QTest::newRow("one cell") << QList<QPoint>{{4, 2}};
    QTest::newRow("one column") << QList<QPoint>{{3, 1}, {3, 6}, {3, 7}};
    // The first cell starts neither at the top nor at the bottom, so both row limits have to move
    // outwards later on.
    QTest::newRow("rows narrowing and widening")
        << QList<QPoint>{{1, 4}, {1, 5}, {2, 2}, {2, 3}, {5, 0}, {7, 6}, {7, 8}};
    QTest::newRow("widest row first") << QList<QPoint>{{0, 0}, {0, 8}, {4, 3}, {8, 4}};
}

// The dirty rectangle is exactly the bounding box of the painted squares.
void AreaPictureTest::stepPainterDirtyBoundsPaintedCells() {
    QFETCH(QList<QPoint>, cells);
    const TAppearance look = Look(4);
    TAreaPicture pic(9, 9, 4);
    pic.PrepareImage(look, true);
    auto painter = pic.MakeStepPainter(look, 1);
    // Before the first cell the rectangle is the empty QRect, which callers can take as nothing to
    // update.
    QCOMPARE(painter.Dirty(), QRect());
    QRect expected;
    for (const QPoint& cell : cells) {
        // A birth is painted whatever ColorEach says, so each call is sure to count.
        painter(cell.x(), cell.y(), csBorn);
        expected |= CellRect(cell.x(), cell.y(), 4);
    }
    // Equality, not mere containment. For the row "one column" at pitch 5 this is x = 16, y = 6,
    // width 4 and height 34, from the top of row 1 to the bottom of row 7.
    QCOMPARE(painter.Dirty(), expected);
}

void AreaPictureTest::paintingOtherColoursStaysExact_data() {
    QTest::addColumn<TAppearance>("laid");
    QTest::addColumn<int>("laidStart");
    QTest::addColumn<TAppearance>("other");
    QTest::addColumn<int>("otherStart");
    QTest::addColumn<bool>("cleared");
    // Two ageing modes, two starting states and six pairs of appearances make 24 rows.
    for (bool ageing : {true, false}) {
        const TAppearance plain = Look(3, ageing);
        TAppearance animal = plain;
        animal.AnimalColor = 0x808080;
        TAppearance area = plain;
        area.AreaColor = 0x01FF01;  // a palette entry: an age colour moves on
        const TAppearance background = WithBackground(plain);
        for (bool cleared : {false, true}) {
            const QByteArray how = QByteArray(ageing ? "ageing" : "no ageing") +
                                   (cleared ? ", cleared" : ", repainted");
            QTest::addRow("%s, same appearance", how.data()) << plain << 1 << plain << 1 << cleared;
            // Only the colour of births differs here; the ages still share one start, unlike in
            // the next row.
            QTest::addRow("%s, AnimalColor changed", how.data())
                << plain << 1 << animal << 1 << cleared;
            QTest::addRow("%s, AnimalColor and AgeStart changed", how.data())
                << plain << 1 << animal << int(ComputeAgeStart(animal.AnimalColor)) << cleared;
            QTest::addRow("%s, AreaColor changed", how.data())
                << plain << 1 << area << 1 << cleared;
            // The picture still holds its background while cells are painted under an appearance
            // without one.
            QTest::addRow("%s, background switched off", how.data())
                << background << 1 << plain << 1 << cleared;
            QTest::addRow("%s, background, AgeStart changed", how.data())
                << background << 1 << background << 200 << cleared;
        }
    }
}

// The picture is repainted, and then perhaps cleared as New does; some cells
// are filled in colours of their own or of the laid appearance; generations
// and single cells are then painted alternately under the laid appearance and
// another one. Each painted cell shows what it was painted with and every
// other cell keeps its colour, as on the bitmap the drawing operations leave.
void AreaPictureTest::paintingOtherColoursStaysExact() {
    QFETCH(TAppearance, laid);
    QFETCH(int, laidStart);
    QFETCH(TAppearance, other);
    QFETCH(int, otherStart);
    QFETCH(bool, cleared);
    TArea area;
    area.ColCount = 30;
    area.RowCount = 20;
    area.Model = amClosed;
    SetAreaSize(area);
    Soup(area.cells, 0.4);
    TAreaPicture pic(area.ColCount, area.RowCount, 3);
    const TBackgroundPtr bg = GradientBackground(pic.Size(), {41, 23});
    pic.RepaintArea(area.cells, false, laid, laidStart, true, {bg, {}});
    // Clears the picture but not area.cells, so the two disagree from here on. Only the cells a
    // later step hands over may then appear.
    if (cleared) pic.PrepareImage(laid, true, {bg, {}});
    TAreaPicture ground(area.ColCount, area.RowCount, 3);
    ground.PrepareImage(laid, true, {bg, {}});
    // The bitmap starts as a copy of the picture and from then on is changed only by its own Fill
    // and Restore.
    TBitmap bitmap{Whole(pic), Whole(ground), 3};
    // What PaintCell draws on the bitmap for a code already aged.
    auto paint = [&](const TAppearance& look, int start, int c, int r, std::uint8_t code) {
        // The ground comes back only if both the laid appearance and the current one have a
        // background. In every other case a vacated cell gets the current AreaColor.
        if (code == csVacate && look.Background && laid.Background) {
            bitmap.Restore(c, r);
        } else if (code == csVacate) {
            bitmap.Fill(c, r, look.AreaColor);
        } else if (code == csBorn) {
            bitmap.Fill(c, r, look.AnimalColor);
        } else if (look.ColorEach) {
            // With ColorEach off an age paints nothing and the cell keeps its earlier colour, even
            // one from the other appearance.
            bitmap.Fill(c, r, AgeColor(code, start, look.AreaColor));
        }
    };

    // More distinct colours than a byte could name, and the laid ones.
    for (int c = 0; c < area.ColCount; ++c) {
        // A chequerboard: half of the cells get a filled colour, the others keep what the repaint
        // or the clearing left.
        for (int r = c % 2; r < area.RowCount; r += 2) {
            const int k = c * area.RowCount + r;
            // k is unique to a cell, so no two own colours are alike. Cell (1, 1) has k = 21 and
            // takes the age colour of code 24, while (1, 3) has k = 23 and takes a colour of its
            // own.
            const TColor colour = k % 5 == 0   ? laid.AnimalColor
                                  : k % 5 == 1 ? AgeColor(static_cast<std::uint8_t>(k % 253 + 3),
                                                          laidStart, laid.AreaColor)
                                               : kMarker + 0x000103 * static_cast<TColor>(k);
            pic.FillCell(c, r, colour);
            bitmap.Fill(c, r, colour);
        }
    }
    // Checked before any step, so that a later failure can be put down to the steps.
    QVERIFY(ShowsBitmap(pic, bitmap));

    for (int g = 0; g < 8; ++g) {
        // The other appearance goes first, then the two alternate, so colours of both lie side by
        // side in the picture.
        const TAppearance& look = g % 2 ? laid : other;
        const int start = g % 2 ? laidStart : otherStart;
        auto painter = pic.MakeStepPainter(look, start);
        ComputeNextGeneration(area, look.ColorEach, [&](int c, int r, std::uint8_t code) {
            // Picture and bitmap are fed from one callback and so receive the same cells and codes
            // in the same order.
            painter(c, r, code);
            paint(look, start, c, r, code);
        });
        QVERIFY2(ShowsBitmap(pic, bitmap), qPrintable(QString("generation %1").arg(g + 1)));
    }

    // Single cells, over own colours, step colours and the ground alike.
    for (int c = 0; c < area.ColCount; ++c) {
        const TAppearance& look = c % 3 ? other : laid;
        const int start = c % 3 ? otherStart : laidStart;
        const int r = c % area.RowCount;
        // The codes repeat every 4 columns and the appearances every 3, so within 12 columns each
        // code meets both.
        const std::uint8_t code = std::array<std::uint8_t, 4>{csVacate, csBorn, 100, 253}[c % 4];
        area.cells.SetPending(c, r, code);
        pic.PaintCell(area.cells, c, r, look, start);
        // Reads Pending after PaintCell, because the bitmap must be given the aged code: with
        // ColorEach on, 100 has become 101 and 253 has become 3.
        paint(look, start, c, r, area.cells.Pending(c, r));
        // Five rows further down in the same column, which is always a different cell from the one
        // just painted.
        pic.FillGround(c, (r + 5) % area.RowCount);
        bitmap.Restore(c, (r + 5) % area.RowCount);
    }
    QVERIFY(ShowsBitmap(pic, bitmap));
}

void AreaPictureTest::memoryStaysBoundedAtLargestSettings() {
    TAreaPicture pic(1024, 1024, 16);
    QCOMPARE(pic.Size(), QSize(17409, 17409));
    // The largest background a load may keep, stretched over the whole Area.
    const TBackground bg(QImage(2048, 2048, QImage::Format_RGB32), pic.Size());
    const std::size_t total = pic.MemoryBytes() + bg.MemoryBytes();
    QCOMPARE(pic.MemoryBytes(), std::size_t(1024) * 1024);
    QVERIFY(total < std::size_t(64) * 1024 * 1024);
}

// Every full preparation (relayout, Refresh, New) asks for the background
// again; only another Area size or another file makes it decode anew.
void AreaPictureTest::backgroundDecodedOncePerFileAndSize() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("back.bmp");
    QVERIFY(Gradient(40, 30).save(file, "BMP"));
    const TAppearance look = WithBackground(Look(6), qPrintable(file));
    const QSize area(456, 246);
    const TBackgroundPtr first = LoadBackground(look, area);
    QVERIFY(first);
    // The cache key of a QImage stays the same for copies sharing its data, and a newly decoded
    // image has another one. Equal keys thus show that nothing was decoded again.
    const qint64 decoded = first->Picture().cacheKey();
    QCOMPARE(LoadBackground(look, area)->Picture().cacheKey(), decoded);
    QCOMPARE(LoadBackground(look, area)->Picture().cacheKey(), decoded);

    // The file is the same but the Area size is not, which is enough for a new decoding.
    const TBackgroundPtr other = LoadBackground(look, QSize(100, 50));
    QVERIFY(other && other->Picture().cacheKey() != decoded);
    // Same name, other content: a cache going by the path alone would return the old image.
    QVERIFY(Gradient(50, 30).save(file, "BMP"));
    const TBackgroundPtr rewritten = LoadBackground(look, area);
    QVERIFY(rewritten);
    // Picture() has the size of the file's image, not that of the Area, so the new width shows
    // which file was read.
    QCOMPARE(rewritten->Picture().size(), QSize(50, 30));
}

// Runs without a GUI application object, which is enough because the tests draw on QImage only and
// open no window.
QTEST_GUILESS_MAIN(AreaPictureTest)
#include "AreaPictureTest.moc"

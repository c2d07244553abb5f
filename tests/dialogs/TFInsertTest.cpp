// SPDX-License-Identifier: MIT
// The ready set, the Insert Object dialog shown and hidden, and the hidden picture.
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "AreaGeometry.h"
#include "Colors.h"
#include "DialogProbe.h"
#include "DialogTestSupport.h"
#include "TFInsert.h"

using namespace vorb;

namespace {

// What the dialog handed over last, and how often: Calls tells no insertion from an empty one.
struct TInserted {
    int Calls = 0;
    TAnimals Region;
    QImage Picture;
};

// The lambda holds a reference, so inserted must live as long as the dialog may still insert.
// Region and picture are copied out, since the arguments need only last for the call.
void Hook(TFInsert& dialog, TInserted& inserted) {
    dialog.InsertRegion = [&inserted](const TAnimals& region, const QImage& picture) {
        ++inserted.Calls;
        inserted.Region = region;
        inserted.Picture = picture;
    };
}

// Keeps positions only, as {column, row}; the age and state of a live cell do not enter the
// comparison.
std::set<std::pair<int, int>> Alive(const TAnimals& cells) {
    std::set<std::pair<int, int>> alive;
    for (int c = 0; c < cells.ColCount(); ++c) {
        for (int r = 0; r < cells.RowCount(); ++r) {
            if (IsAlive(cells.State(c, r))) alive.insert({c, r});
        }
    }
    return alive;
}

// The colour in the middle of a cell of the preview.
TColor PreviewCell(const TFInsert& dialog, int c, int r) {
    // A preview cell is 16 pixels wide with a grid line of 1, a pitch of 17. Going 8 pixels in
    // from the cell's corner lands inside it, clear of the lines.
    const QPoint p = CellToPixel(c, r, TFInsert::kPreviewAnimalSize) + QPoint(8, 8);
    return TFInsertProbe::iInsert(dialog)->Picture().PixelAt(p.x(), p.y());
}

}  // namespace

class TFInsertTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::QuietOffscreenPlatform(); }
    void readySetFollowsTheObjectNames();
    void showingPreviewsWinkingLights();
    void previewIsCentred_data();
    void previewIsCentred();
    void insertHandsOverTheGlider();
    void leavingInsertsNothing_data();
    void leavingInsertsNothing();
    void textsFitTheFont_data();
    void textsFitTheFont();
    void fontChangeRefitsTheShownDialog();
};

void TFInsertTest::readySetFollowsTheObjectNames() {
    const QStringList names = lang::SourceTable(lang::Table::Objects, lang::English);
    QCOMPARE(static_cast<int>(ReadySet().size()), kReadySetCount);
    QCOMPARE(names.size(), kReadySetCount);
    for (int i = 0; i < kReadySetCount; ++i) {
        const TReadyPattern& pattern = ReadySet()[static_cast<std::size_t>(i)];
        // The index chosen in the dialog's list also picks the pattern, so the set and the table
        // of names must keep the same order.
        QCOMPARE(QString::fromUtf8(pattern.Name), names.at(i));
        QCOMPARE(pattern.Width(), pattern.Height());
        for (std::string_view row : pattern.Rows) {
            QCOMPARE(static_cast<int>(row.size()), pattern.Width());
            // No other character than 0 or 2 may occur in a row; npos means none was found.
            QVERIFY(row.find_first_not_of("02") == std::string_view::npos);
        }
    }
}

void TFInsertTest::showingPreviewsWinkingLights() {
    TAppearance look;
    TFInsert dialog;
    dialog.Sources.Appearance = &look;
    // A choice other than the first, made before showing, so that index 0 afterwards proves that
    // show() resets the list.
    TFInsertProbe::cbObject(dialog)->setCurrentIndex(5);
    QSignalSpy help(&dialog, &TFInsert::helpRequested);
    dialog.show();
    QCOMPARE(dialog.size(), QSize(281, 169));
    QCOMPARE(TFInsertProbe::cbObject(dialog)->currentIndex(), 0);
    QCOMPARE(TFInsertProbe::cbObject(dialog)->count(), kReadySetCount);
    QCOMPARE(TFInsertProbe::ReadyPreview(dialog).ColCount(), 3);
    QCOMPARE(TFInsertProbe::ReadyPreview(dialog).RowCount(), 3);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            // Winking lights start as a horizontal bar: the three cells of row 1 are newly born at
            // the first age, the rest are empty.
            const TCell expected = r == 1 ? TCell{csAgeFirst, csBorn} : TCell{};
            QCOMPARE(TFInsertProbe::ReadyPreview(dialog).Cell(c, r), expected);
            QCOMPARE(PreviewCell(dialog, c, r), r == 1 ? look.AnimalColor : look.AreaColor);
        }
    }
    // The grid is always on: a grid line shows GridColor over the area colour.
    QCOMPARE(TFInsertProbe::iInsert(dialog)->Picture().PixelAt(17, 5),
             look.GridColor ^ look.AreaColor);
    // The preview draws at a cell size of its own and must leave the shared appearance at 6.
    QCOMPARE(look.AnimalSize, 6);
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 1);
}

void TFInsertTest::previewIsCentred_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("geometry");
    // A side is 17 pixels per cell plus a closing line: 2 * 17 + 1 = 35 for the block. In the
    // panel of 153 that leaves (153 - 35) / 2 = 59 before it. For the glider 101 / 2 is rounded
    // down to 50.
    QTest::newRow("block") << 1 << QRect(59, 59, 35, 35);
    QTest::newRow("glider") << 2 << QRect(50, 50, 52, 52);
    QTest::newRow("toad") << 12 << QRect(42, 42, 69, 69);
}

void TFInsertTest::previewIsCentred() {
    QFETCH(int, index);
    QFETCH(QRect, geometry);
    TAppearance look;
    // Unlike the preview's cell size, so the geometry would come out different if the preview took
    // it from the appearance.
    look.AnimalSize = 3;
    TFInsert dialog;
    dialog.Sources.Appearance = &look;
    TFInsertProbe::cbObject(dialog)->setCurrentIndex(index);
    // The dialog is not shown in this test; calling the handler makes sure the preview is built
    // for the index just set.
    TFInsertProbe::cbObjectChange(dialog);
    QCOMPARE(TFInsertProbe::iInsert(dialog)->geometry(), geometry);
    QCOMPARE(TFInsertProbe::pInsert(dialog)->size(), QSize(153, 153));
    QCOMPARE(look.AnimalSize, 3);
}

void TFInsertTest::insertHandsOverTheGlider() {
    TAppearance look;
    TFInsert dialog;
    TInserted inserted;
    Hook(dialog, inserted);
    dialog.Sources.Appearance = &look;
    dialog.Sources.GridShown = [] { return true; };
    // Demo mode's way: the list, the preview and the button, never shown.
    dialog.InsertObject(2);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(inserted.Calls, 1);
    QCOMPARE(inserted.Region.ColCount(), 3);
    QCOMPARE(inserted.Region.RowCount(), 3);
    // As {column, row}: one cell at the top middle, one at the left of the second row, and the
    // full bottom row.
    const std::set<std::pair<int, int>> glider{{1, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
    QVERIFY(Alive(inserted.Region) == glider);
    // The picture of the region as it lies at the Area's cell size, grid included.
    QCOMPARE(inserted.Picture.size(), QSize(22, 22));
    // With cells of 6 and lines of 1 the side is 3 * 7 + 1 = 22. The samples are a live cell's
    // corner, the empty cell (0, 0) at pixel (1, 1), and the left border line at x = 0.
    const QPoint animal = CellToPixel(1, 0, look.AnimalSize);
    QCOMPARE(FromQRgb(inserted.Picture.pixel(animal)), look.AnimalColor);
    QCOMPARE(FromQRgb(inserted.Picture.pixel(1, 1)), look.AreaColor);
    QCOMPARE(FromQRgb(inserted.Picture.pixel(0, 3)), look.GridColor ^ look.AreaColor);
}

void TFInsertTest::leavingInsertsNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TFInsertTest::leavingInsertsNothing() {
    QFETCH(bool, escape);
    TFInsert dialog;
    TInserted inserted;
    Hook(dialog, inserted);
    dialog.show();
    if (escape) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        TFInsertProbe::bbCancel(dialog)->click();
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Hook is in place, so an insertion on either way out would have been counted.
    QCOMPARE(inserted.Calls, 0);
}

void TFInsertTest::textsFitTheFont_data() {
    test::AddFontRows();
}

void TFInsertTest::textsFitTheFont() {
    QFETCH(qreal, points);
    QFETCH(int, language);
    const test::TApplicationFont font(points);
    TFInsert dialog;
    dialog.ApplyLanguage(lang::LanguageTablesFor(language));
    dialog.show();
    QCoreApplication::processEvents();
    VERIFY_ALL_TEXTS_SHOW(&dialog);
    QVERIFY(dialog.width() >= TFInsert::kClientSize.width());
    QVERIFY(dialog.height() >= TFInsert::kClientSize.height());
    // The panel keeps its size at all three fonts, since the preview is laid out in pixels; only
    // the dialog around it may grow.
    QCOMPARE(TFInsertProbe::pInsert(dialog)->size(), TFInsert::kPanelSize);
}

void TFInsertTest::fontChangeRefitsTheShownDialog() {
    TFInsert dialog;
    dialog.show();
    QCOMPARE(dialog.size(), TFInsert::kClientSize);
    {
        const test::TApplicationFont font(14);
        // Lets events queued by the font change, such as resizes, be handled before the size is
        // read.
        QCoreApplication::processEvents();
        QVERIFY(dialog.width() > TFInsert::kClientSize.width());
        VERIFY_ALL_TEXTS_SHOW(&dialog);
    }
    QCoreApplication::processEvents();
    // Shrinks back to the designed size once the earlier font returns, so the fit works in both
    // directions.
    QCOMPARE(dialog.size(), TFInsert::kClientSize);
}

QTEST_MAIN(TFInsertTest)
#include "TFInsertTest.moc"

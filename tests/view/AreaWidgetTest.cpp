// SPDX-License-Identifier: MIT
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>

#include "AreaWidget.h"
#include "Colors.h"
#include "Generation.h"
#include "ViewTestSupport.h"

using namespace vorb;
using namespace vorb::test;

namespace {

// Counts the widget's paint events and collects what they covered.
class TPaintSpy : public QObject {
public:
    explicit TPaintSpy(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    QRegion covered;
    void Reset() {
        paints = 0;
        covered = {};
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            covered |= static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

}  // namespace

class AreaWidgetTest : public QObject {
    Q_OBJECT
private slots:
    void sizeFollowsArea();
    void screenShowsPictureCrisply();
    void updatesCoalesceAcrossGenerations();
    void unreadableBackgroundLeavesAreaColor();
};

void AreaWidgetTest::sizeFollowsArea() {
    TAreaWidget w;
    w.SetAreaSize(65, 35, 6);
    QCOMPARE(w.size(), QSize(456, 246));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    w.SetAreaSize(1024, 1024, 16);
    QCOMPARE(w.size(), QSize(17409, 17409));
    QCOMPARE(TAreaWidget::DeviceScale(1.0), 1);
    QCOMPARE(TAreaWidget::DeviceScale(1.5), 1);
    QCOMPARE(TAreaWidget::DeviceScale(2.0), 2);
}

// Whatever the device pixel ratio of the run, each Area pixel fills a whole
// scale x scale block with the picture's colour: no blending at the edges.
void AreaWidgetTest::screenShowsPictureCrisply() {
    TAreaWidget w;
    const TAppearance look = Look(3);
    TAnimals cells(31, 17);
    AllCodes(cells);
    w.SetAreaSize(31, 17, 3);
    w.RepaintArea(cells, false, look, 1, true);
    w.Picture().FillGround(4, 4);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int scale = TAreaWidget::DeviceScale(shot.devicePixelRatio());
    QCOMPARE(shot.size(), w.size() * scale);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const TColor want = w.Picture().PixelAt(x / scale, y / scale);
            if (FromQRgb(shot.pixel(x, y)) != want) {
                QFAIL(
                    qPrintable(QString("device pixel %1,%2 at scale %3").arg(x).arg(y).arg(scale)));
            }
        }
    }
}

// Many generations between two screen frames cost one repaint, covering the
// union of what they changed.
void AreaWidgetTest::updatesCoalesceAcrossGenerations() {
    TAreaWidget w;
    const TAppearance look = Look(6);
    TArea area;
    area.ColCount = 60;
    area.RowCount = 40;
    SetAreaSize(area);
    Soup(area.cells, 0.3);
    w.SetAreaSize(area.ColCount, area.RowCount, look.AnimalSize);
    w.RepaintArea(area.cells, false, look, 1, true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.FlushUpdates();
    QTest::qWait(50);
    TPaintSpy spy(&w);

    // A long interval, so that this loop finishes well inside it.
    w.SetUpdateInterval(1000);
    QRect changed;
    for (int g = 0; g < 30; ++g) {
        auto painter = w.StepPainter(look, 1);
        ComputeNextGeneration(area, look.ColorEach, painter);
        changed |= painter.Dirty();
        w.ScheduleUpdate(painter.Dirty());
        QCoreApplication::processEvents();
    }
    QVERIFY(!changed.isEmpty());
    QCOMPARE(spy.paints, 0);
    w.FlushUpdates();
    QTRY_COMPARE(spy.paints, 1);
    QVERIFY(spy.covered.contains(changed));
    QCoreApplication::processEvents();
    QCOMPARE(spy.paints, 1);

    // At the default interval the repaint comes by itself.
    spy.Reset();
    w.SetUpdateInterval(TAreaWidget::kDefaultUpdateInterval);
    w.PaintCell(area.cells, 0, 0, look, 1);
    area.cells.SetPending(5, 5, csBorn);
    w.PaintCell(area.cells, 5, 5, look, 1);
    QTRY_COMPARE(spy.paints, 1);
    QVERIFY(spy.covered.contains(CellRect(5, 5, 6)));
}

void AreaWidgetTest::unreadableBackgroundLeavesAreaColor() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bmp = dir.filePath("back.bmp");
    QVERIFY(Gradient(40, 30).save(bmp, "BMP"));
    TAnimals cells(10, 8);
    TAreaWidget w;
    w.SetAreaSize(10, 8, 4);

    TAppearance look = WithBackground(Look(4), qPrintable(dir.filePath("gone.jpg")));
    QVERIFY(!w.RepaintArea(cells, false, look, 1, false));
    QVERIFY(!w.AreaPict());
    QCOMPARE(w.Picture().PixelAt(1, 1), look.AreaColor);

    look.BackgroundFile = bmp.toStdString();
    QVERIFY(w.PrepareImage(look, false));
    QVERIFY(w.AreaPict());
    QCOMPARE(w.AreaPict()->AreaSize(), w.size());
    QCOMPARE(w.Picture().PixelAt(1, 1), FromQRgb(w.AreaPict()->PixelAt(1, 1)));
    // The picture, 40 x 30, is smaller than the Area and kept at its own size.
    QCOMPARE(w.AreaPict()->Picture().size(), QSize(40, 30));
}

QTEST_MAIN(AreaWidgetTest)
#include "AreaWidgetTest.moc"

// SPDX-License-Identifier: MIT
// Zooming the Area view with the wheel, the keys and the View menu, Fit, and
// moving the view with Space held, driven by real wheel, key and mouse events.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include "AreaGeometry.h"
#include "DialogAnswer.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;
using P = TFMainProbe;

namespace {

constexpr int kNotch = 120;

struct TWindow {
    TFMain w;
    explicit TWindow(int cols = 65, int rows = 35) {
        P::Area(w).ColCount = cols;
        P::Area(w).RowCount = rows;
        SetAreaSize(P::Area(w));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);  // the first layout may still move the Area panel
    }
    QScrollArea* box() { return w.findChild<QScrollArea*>(QStringLiteral("AreaScrollBox")); }
    QWidget* view() { return box()->viewport(); }
    QWidget* area() { return w.findChild<TAreaWidget*>(QStringLiteral("Area")); }
    QScrollBar* hbar() { return box()->horizontalScrollBar(); }
    QScrollBar* vbar() { return box()->verticalScrollBar(); }
    int size() const { return P::Appearance(w).AnimalSize; }
    void setSize(int size) {
        P::Appearance(w).AnimalSize = size;
        P::RelayoutArea(w);
    }
    void scrollToMiddle() {
        hbar()->setValue(hbar()->maximum() / 2);
        vbar()->setValue(vbar()->maximum() / 2);
    }
    // The cell under a point of the viewport, at the current size.
    QPoint cellAt(QPoint onView) {
        const QPoint pixel = AreaPixel(onView);
        return PixelToCell(pixel.x(), pixel.y(), size());
    }
    QPoint AreaPixel(QPoint onView) { return area()->mapFrom(view(), onView); }
    // A wheel turn over the viewport point, given to the widget under it as
    // the window system would.
    void wheel(QPoint onView, QPoint angle, Qt::KeyboardModifiers keys = {}) {
        QWidget* under = view()->childAt(onView);
        if (!under) under = view();
        const QPoint local = under->mapFrom(view(), onView);
        QWheelEvent e(QPointF(local), QPointF(under->mapToGlobal(local)), QPoint(), angle,
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &e);
    }
    QPoint scroll() { return {hbar()->value(), vbar()->value()}; }
    QImage picture() {
        const TAreaPicture& p = static_cast<TAreaWidget*>(area())->Picture();
        return p.Compose(p.Rect());
    }
};

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT
private slots:
    void wheelZoomKeepsTheCellUnderThePointer();
    void wheelWithoutCtrlScrolls();
    void keysAndMenuZoomAboutTheMiddleWithinBounds();
    void fitPicksTheLargestSizeThatShowsTheWholeArea_data();
    void fitPicksTheLargestSizeThatShowsTheWholeArea();
    void selectionAndFloatingRegionKeepTheirCells();
    void aSelectionDragGoesOnFromItsCell();
    void aFloatingRegionDragGoesOnFromItsCell();
    void zoomDuringARunKeepsThePictureWhole();
    void spaceDragMovesTheViewAndEditsNothing();
    void spaceNeitherClicksAFocusedButtonNorOutlivesItsRelease();
};

void ZoomTest::wheelZoomKeepsTheCellUnderThePointer() {
    // With scrolling room (300 x 200 cells scroll at every size) and without
    // (10 x 8 cells fit at every size).
    for (const QSize cells : {QSize(300, 200), QSize(10, 8)}) {
        TWindow t(cells.width(), cells.height());
        const bool room = cells.width() > 10;
        for (int from = 1; from <= kMaxAnimalSize; ++from) {
            for (const int step : {1, -1}) {
                const int to = std::clamp(from + step, 1, int(kMaxAnimalSize));
                t.setSize(from);
                t.scrollToMiddle();
                const QSize v = t.view()->size();
                // Near the view's corners and at its middle; on a small Area its
                // first, middle and last cells.
                std::vector<QPoint> pointers;
                if (room) {
                    pointers = {
                        {3, 3}, {v.width() / 2, v.height() / 2}, {v.width() - 4, v.height() - 4}};
                } else {
                    const QPoint at = t.area()->pos();
                    pointers = {at + QPoint(1, 1), at + CellToPixel(5, 4, from),
                                at + CellToPixel(9, 7, from) + QPoint(from - 1, from - 1)};
                }
                for (const QPoint p : pointers) {
                    t.setSize(from);
                    t.scrollToMiddle();
                    const QPoint before = t.cellAt(p);
                    t.wheel(p, {0, step * kNotch}, Qt::ControlModifier);
                    const QString where =
                        QStringLiteral("%1x%2 cells, size %3 -> %4, pointer (%5, %6)")
                            .arg(cells.width())
                            .arg(cells.height())
                            .arg(from)
                            .arg(to)
                            .arg(p.x())
                            .arg(p.y());
                    QVERIFY2(t.size() == to, qPrintable(where));
                    QVERIFY2(t.w.StoredSettings().AnimalSize == to, qPrintable(where));
                    const QPoint after = t.cellAt(p);
                    if (!room) {
                        // Nothing can scroll: the Area stays centred.
                        QVERIFY2(t.scroll() == QPoint(0, 0), qPrintable(where));
                        QVERIFY2(t.area()->pos() == CentredPanelPos(v, t.area()->size()),
                                 qPrintable(where));
                        continue;
                    }
                    // The cell stays under the pointer unless the scroll bar stopped
                    // at an end; then the cell lies off the pointer toward that end.
                    const QPoint cellOnView =
                        t.area()->mapTo(t.view(), CellToPixel(before.x(), before.y(), to));
                    for (const bool x : {true, false}) {
                        QScrollBar* bar = x ? t.hbar() : t.vbar();
                        const int was = x ? before.x() : before.y();
                        const int is = x ? after.x() : after.y();
                        const int cellStart = x ? cellOnView.x() : cellOnView.y();
                        const int pointer = x ? p.x() : p.y();
                        if (is == was) continue;
                        const QString axis =
                            where + (x ? QStringLiteral(", across") : QStringLiteral(", down"));
                        if (bar->value() == 0) {
                            QVERIFY2(cellStart + to <= pointer, qPrintable(axis));
                        } else {
                            QVERIFY2(bar->value() == bar->maximum(), qPrintable(axis));
                            QVERIFY2(cellStart > pointer, qPrintable(axis));
                        }
                    }
                }
            }
        }
    }
}

void ZoomTest::wheelWithoutCtrlScrolls() {
    TWindow t(300, 200);
    t.scrollToMiddle();
    const QPoint middle = t.view()->rect().center();
    const QPoint start = t.scroll();
    t.wheel(middle, {0, -kNotch});  // down, away from nobody: the view goes down
    QCOMPARE(t.size(), 6);
    QCOMPARE(t.scroll().x(), start.x());
    QVERIFY(t.scroll().y() > start.y());
    const int down = t.scroll().y() - start.y();

    t.scrollToMiddle();
    t.wheel(middle, {0, -kNotch}, Qt::ShiftModifier);  // sideways, to the right
    QCOMPARE(t.size(), 6);
    QCOMPARE(t.scroll().y(), start.y());
    QCOMPARE(t.scroll().x() - start.x(), down);  // as far as a plain turn goes down
    t.wheel(middle, {0, kNotch}, Qt::ShiftModifier);
    QCOMPARE(t.scroll(), start);

    // Half notches of Ctrl+wheel (a fine wheel or a touch pad) make a step together.
    t.wheel(middle, {0, kNotch / 2}, Qt::ControlModifier);
    QCOMPARE(t.size(), 6);
    t.wheel(middle, {0, kNotch / 2}, Qt::ControlModifier);
    QCOMPARE(t.size(), 7);
}

void ZoomTest::keysAndMenuZoomAboutTheMiddleWithinBounds() {
    TWindow t(300, 200);
    struct TKey {
        int key;
        Qt::KeyboardModifiers keys;
        int step;
    };
    const QKeyCombination zoomIn = QKeySequence(QKeySequence::ZoomIn)[0];
    const QKeyCombination zoomOut = QKeySequence(QKeySequence::ZoomOut)[0];
    const TKey table[] = {
        {Qt::Key_Plus, {}, 1},
        {Qt::Key_Equal, {}, 1},
        {Qt::Key_Plus, Qt::KeypadModifier, 1},
        {zoomIn.key(), zoomIn.keyboardModifiers(), 1},
        {Qt::Key_Minus, {}, -1},
        {Qt::Key_Minus, Qt::KeypadModifier, -1},
        {zoomOut.key(), zoomOut.keyboardModifiers(), -1},
    };
    const QPoint middle = t.view()->rect().center();
    for (const TKey& k : table) {
        t.setSize(8);
        t.scrollToMiddle();
        const QPoint cell = t.cellAt(middle);
        QTest::keyClick(&t.w, Qt::Key(k.key), k.keys);
        QCOMPARE(t.size(), 8 + k.step);
        QCOMPARE(t.cellAt(middle), cell);
        QCOMPARE(t.w.StoredSettings().AnimalSize, 8 + k.step);
    }

    // The menu items step the same way and grey at the ends, where the keys do nothing.
    QAction* in = P::Action(t.w, TCommand::ZoomIn);
    QAction* out = P::Action(t.w, TCommand::ZoomOut);
    t.setSize(15);
    QVERIFY(in->isEnabled() && out->isEnabled());
    in->trigger();
    QCOMPARE(t.size(), 16);
    QVERIFY(!in->isEnabled() && out->isEnabled());
    QTest::keyClick(&t.w, Qt::Key_Plus);
    t.wheel(middle, {0, kNotch}, Qt::ControlModifier);
    QCOMPARE(t.size(), 16);
    t.setSize(2);
    out->trigger();
    QCOMPARE(t.size(), 1);
    QVERIFY(in->isEnabled() && !out->isEnabled());
    QTest::keyClick(&t.w, Qt::Key_Minus);
    t.wheel(middle, {0, -kNotch}, Qt::ControlModifier);
    QCOMPARE(t.size(), 1);
    QCOMPARE(t.w.StoredSettings().AnimalSize, 1);
}

void ZoomTest::fitPicksTheLargestSizeThatShowsTheWholeArea_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("visible");  // the scroll box's client without scroll bars
    QTest::addColumn<int>("fitted");
    // At 7 an 80 x 35 Area is 641 x 281 pixels, at 8 721 x 316; the panel
    // keeps 2 pixels free on each side. (Wide enough for the window's
    // minimum width.)
    QTest::newRow("exact fit") << 80 << 35 << QSize(645, 285) << 7;
    QTest::newRow("a pixel too narrow") << 80 << 35 << QSize(644, 285) << 6;
    QTest::newRow("a pixel too low") << 80 << 35 << QSize(645, 284) << 6;
    QTest::newRow("a pixel short of the next") << 80 << 35 << QSize(724, 319) << 7;
    QTest::newRow("tall Area, by its height") << 30 << 80 << QSize(600, 400) << 3;
    QTest::newRow("small Area stops at 16") << 10 << 8 << QSize(600, 400) << 16;
    QTest::newRow("fits only at 1") << 200 << 100 << QSize(600, 400) << 1;
    QTest::newRow("fits at no size: 1") << 1024 << 1024 << QSize(600, 400) << 1;
}

void ZoomTest::fitPicksTheLargestSizeThatShowsTheWholeArea() {
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(QSize, visible);
    QFETCH(int, fitted);
    TWindow t(cols, rows);
    t.w.resize(t.w.size() - t.box()->maximumViewportSize() + visible);
    QTest::qWait(20);
    QCOMPARE(t.box()->maximumViewportSize(), visible);
    P::Action(t.w, TCommand::FitArea)->trigger();
    QCOMPARE(t.size(), fitted);
    QCOMPARE(t.w.StoredSettings().AnimalSize, fitted);
    const QSize image = AreaImageSize(cols, rows, fitted);
    if (image.width() <= visible.width() && image.height() <= visible.height()) {
        // The whole Area is shown: nothing to scroll.
        QCOMPARE(t.hbar()->maximum(), 0);
        QCOMPARE(t.vbar()->maximum(), 0);
    }
    if (fitted < kMaxAnimalSize) {
        P::Action(t.w, TCommand::ZoomIn)->trigger();
        QVERIFY(t.hbar()->maximum() > 0 || t.vbar()->maximum() > 0);
    }
}

void ZoomTest::selectionAndFloatingRegionKeepTheirCells() {
    TWindow t;
    for (auto [c, r] : {std::pair{2, 2}, {3, 4}, {4, 3}}) P::Area(t.w).cells.SetState(c, r, 3);
    P::Area(t.w).Number = 3;
    P::RelayoutArea(t.w);
    P::Action(t.w, TCommand::Select)->trigger();
    QTest::mouseMove(t.area(), CellToPixel(2, 2, 6));
    QTest::mousePress(t.area(), Qt::LeftButton, {}, CellToPixel(2, 2, 6));
    QTest::mouseMove(t.area(), CellToPixel(4, 4, 6));
    QTest::mouseRelease(t.area(), Qt::LeftButton, {}, CellToPixel(4, 4, 6));

    P::Action(t.w, TCommand::ZoomIn)->trigger();
    // The outline lies on the grid lines around the same cells.
    QVERIFY(P::Editor(t.w).SelectionVisible());
    QCOMPARE(P::Editor(t.w).Selection()->Rect(), QRect(QPoint(2 * 8, 2 * 8), QPoint(5 * 8, 5 * 8)));
    QVERIFY(P::Action(t.w, TCommand::Copy)->isEnabled());
    P::Action(t.w, TCommand::Copy)->trigger();
    QCOMPARE(P::Document(t.w).RegionCols, 3);
    QCOMPARE(P::Document(t.w).RegionRows, 3);

    // A floating region zoomed out stays over its cells and drops there.
    P::Action(t.w, TCommand::Paste)->trigger();
    P::Editor(t.w).MoveRegionTo(CellToPixel(20, 10, 7).x(), CellToPixel(20, 10, 7).y());
    P::Action(t.w, TCommand::ZoomOut)->trigger();
    P::Action(t.w, TCommand::ZoomOut)->trigger();
    QCOMPARE(t.size(), 5);
    QWidget* floating = P::Editor(t.w).FloatingImage();
    QVERIFY(floating->isVisible());
    QCOMPARE(floating->geometry(), QRect(20 * 6, 10 * 6, 3 * 6 + 1, 3 * 6 + 1));
    QCOMPARE(P::Editor(t.w).Selection()->Rect(), floating->geometry());
    P::Action(t.w, TCommand::Edit)->trigger();  // drops it
    QVERIFY(!P::Editor(t.w).FloatingShown());
    for (auto [c, r] : {std::pair{20, 10}, {21, 12}, {22, 11}})
        QVERIFY(IsAlive(P::Area(t.w).cells.State(c, r)));
    QCOMPARE(P::Area(t.w).Number, 6);
    // The picture of the dropped cells is the one a full repaint gives.
    const QImage dropped = t.picture();
    P::RelayoutArea(t.w);
    QCOMPARE(t.picture(), dropped);
}

void ZoomTest::aSelectionDragGoesOnFromItsCell() {
    TWindow t;
    P::Action(t.w, TCommand::Select)->trigger();
    // The far corner of cell (8, 8): at the next size that pixel lies in cell 7.
    const QPoint press = CellToPixel(8, 8, 6) + QPoint(5, 5);
    QTest::mouseMove(t.area(), press);
    QTest::mousePress(t.area(), Qt::LeftButton, {}, press);
    QTest::mouseMove(t.area(), CellToPixel(10, 9, 6));
    t.wheel(t.area()->mapTo(t.view(), CellToPixel(10, 9, 6)), {0, kNotch}, Qt::ControlModifier);
    QCOMPARE(t.size(), 7);
    // The drag goes on at the new size from the cell it began on.
    QTest::mouseMove(t.area(), CellToPixel(12, 11, 7));
    QTest::mouseRelease(t.area(), Qt::LeftButton, {}, CellToPixel(12, 11, 7));
    QCOMPARE(P::Editor(t.w).Selection()->Rect(),
             QRect(QPoint(8 * 8, 8 * 8), QPoint(13 * 8, 12 * 8)));
}

void ZoomTest::aFloatingRegionDragGoesOnFromItsCell() {
    TWindow t;
    for (const int c : {1, 2}) P::Area(t.w).cells.SetState(c, 1, 3);
    P::Area(t.w).Number = 2;
    P::RelayoutArea(t.w);
    P::Action(t.w, TCommand::Select)->trigger();
    QTest::mouseMove(t.area(), CellToPixel(0, 0, 6));
    QTest::mousePress(t.area(), Qt::LeftButton, {}, CellToPixel(0, 0, 6));
    QTest::mouseMove(t.area(), CellToPixel(2, 2, 6));
    QTest::mouseRelease(t.area(), Qt::LeftButton, {}, CellToPixel(2, 2, 6));
    P::Action(t.w, TCommand::Cut)->trigger();
    P::Action(t.w, TCommand::Paste)->trigger();
    P::Editor(t.w).MoveRegionTo(CellToPixel(10, 5, 6).x(), CellToPixel(10, 5, 6).y());
    // Grabbed at its cell (1, 1), dragged two cells, zoomed, dragged two more.
    // (The outline lies in front of the floating region and hands it its events.)
    QWidget* outline = P::Editor(t.w).Selection();
    auto onOutline = [&](QPoint areaPixel) { return outline->mapFrom(t.area(), areaPixel); };
    QTest::mousePress(outline, Qt::LeftButton, {}, onOutline(CellToPixel(11, 6, 6)));
    QTest::mouseMove(outline, onOutline(CellToPixel(13, 6, 6)));
    QCOMPARE(P::Editor(t.w).FloatingImage()->pos(), CellToPixel(12, 5, 6) - QPoint(1, 1));
    t.wheel(t.area()->mapTo(t.view(), CellToPixel(13, 6, 6)), {0, kNotch}, Qt::ControlModifier);
    QCOMPARE(t.size(), 7);
    QTest::mouseMove(outline, onOutline(CellToPixel(15, 6, 7)));
    QTest::mouseRelease(outline, Qt::LeftButton, {}, onOutline(CellToPixel(15, 6, 7)));
    P::Action(t.w, TCommand::Edit)->trigger();  // drops it
    QCOMPARE(P::Area(t.w).Number, 2);
    QVERIFY(IsAlive(P::Area(t.w).cells.State(15, 6)));
    QVERIFY(IsAlive(P::Area(t.w).cells.State(16, 6)));
}

void ZoomTest::zoomDuringARunKeepsThePictureWhole() {
    TWindow t;
    // A glider and a blinker keep changing cells while the size changes.
    for (auto [c, r] :
         {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {30, 10}, {31, 10}, {32, 10}})
        P::Area(t.w).cells.SetState(c, r, 3);
    P::Area(t.w).Number = 8;
    P::RelayoutArea(t.w);
    P::RunLoop(t.w).SetDelay(5);
    // Each change comes a few generations after the one before, however
    // slowly the machine runs.
    int stage = 0;
    QTimer between;
    between.setInterval(5);
    QObject::connect(&between, &QTimer::timeout, &t.w, [&] {
        if (P::Area(t.w).Generation < 3 * (stage + 1)) return;
        switch (stage++) {
            case 0:
                QTest::keyClick(&t.w, Qt::Key_Plus);
                break;
            case 1:
                t.wheel(t.view()->rect().center(), {0, kNotch}, Qt::ControlModifier);
                break;
            default:
                between.stop();
                P::RunLoop(t.w).Stop();
                break;
        }
    });
    between.start();
    P::RunLoop(t.w).Run();
    QCOMPARE(t.size(), 8);
    QVERIFY(P::Area(t.w).Generation > 2);
    const QImage painted = t.picture();
    QCOMPARE(painted.size(), AreaImageSize(65, 35, 8));
    P::RelayoutArea(t.w);
    QCOMPARE(t.picture(), painted);
}

void ZoomTest::spaceDragMovesTheViewAndEditsNothing() {
    TWindow t(300, 200);
    const QImage untouched = t.picture();
    for (const bool selectTool : {false, true}) {
        if (selectTool) P::Action(t.w, TCommand::Select)->trigger();
        t.scrollToMiddle();
        const QPoint start = t.scroll();
        const QPoint from = t.view()->rect().center();
        QTest::keyPress(&t.w, Qt::Key_Space);
        QCOMPARE(t.area()->cursor().shape(), Qt::OpenHandCursor);
        QTest::mouseMove(t.view(), from);
        QTest::mousePress(t.area(), Qt::LeftButton, {}, t.AreaPixel(from));
        QCOMPARE(t.area()->cursor().shape(), Qt::ClosedHandCursor);
        // The pointer goes right and down over the moving Area: the view follows the hand.
        const QPoint to = from + QPoint(30, 20);
        QTest::mouseMove(t.area(), t.AreaPixel(to));
        QCOMPARE(t.scroll(), start - QPoint(30, 20));
        // A held key repeats as releases and presses marked as repeats: the hand stays.
        QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Space, {}, QStringLiteral(" "), true);
        QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Space, {}, QStringLiteral(" "), true);
        QApplication::sendEvent(&t.w, &repeatUp);
        QApplication::sendEvent(&t.w, &repeatDown);
        QTest::mouseMove(t.area(), t.AreaPixel(from + QPoint(-10, 5)));
        QCOMPARE(t.scroll(), start - QPoint(-10, 5));
        QTest::mouseRelease(t.area(), Qt::LeftButton, {}, t.AreaPixel(from + QPoint(-10, 5)));
        QCOMPARE(t.area()->cursor().shape(), Qt::OpenHandCursor);
        QTest::keyRelease(&t.w, Qt::Key_Space);
        QCOMPARE(t.area()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(P::Area(t.w).Number, 0);
        QVERIFY(!P::Editor(t.w).SelectionVisible());
        QVERIFY(t.picture() == untouched);
    }
    // Without Space the same drag edits again.
    P::Action(t.w, TCommand::Edit)->trigger();
    const QPoint at = t.view()->rect().center();
    QTest::mouseMove(t.view(), at);
    QTest::mouseClick(t.area(), Qt::LeftButton, {}, t.AreaPixel(at));
    QCOMPARE(P::Area(t.w).Number, 1);
}

void ZoomTest::spaceNeitherClicksAFocusedButtonNorOutlivesItsRelease() {
    TWindow t(300, 200);
    for (const int c : {5, 6, 7}) P::Area(t.w).cells.SetState(c, 5, 3);  // a blinker
    P::Area(t.w).Number = 3;
    P::RelayoutArea(t.w);
    // Tool buttons take no focus of their own; one given it anyway would take
    // Space as a press, and so would any other focused control.
    auto* next =
        qobject_cast<QAbstractButton*>(t.w.findChild<QToolBar*>(QStringLiteral("barRun"))
                                           ->widgetForAction(P::Action(t.w, TCommand::Next)));
    QVERIFY(next);
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Space);
    QCOMPARE(P::Area(t.w).Generation, 0);  // Next did not run
    QVERIFY(!IsAlive(P::Area(t.w).cells.State(6, 4)));

    // Space let go in the middle of a drag ends the move, and the rest of
    // the drag neither moves the view nor draws.
    t.scrollToMiddle();
    const QPoint start = t.scroll();
    const QPoint from = t.view()->rect().center();
    QTest::keyPress(&t.w, Qt::Key_Space);
    QTest::mouseMove(t.view(), from);
    QTest::mousePress(t.area(), Qt::LeftButton, {}, t.AreaPixel(from));
    QTest::mouseMove(t.area(), t.AreaPixel(from + QPoint(15, 0)));
    QCOMPARE(t.scroll(), start - QPoint(15, 0));
    QTest::keyRelease(&t.w, Qt::Key_Space);
    QCOMPARE(t.area()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(t.area(), t.AreaPixel(from + QPoint(40, 0)));
    QCOMPARE(t.scroll(), start - QPoint(15, 0));
    QTest::mouseRelease(t.area(), Qt::LeftButton, {}, t.AreaPixel(from + QPoint(40, 0)));
    QCOMPARE(P::Area(t.w).Number, 3);
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    ZoomTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZoomTest.moc"

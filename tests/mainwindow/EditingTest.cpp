// SPDX-License-Identifier: MIT
// Mouse editing, selection and the region clipboard, driven by real mouse
// events on the Area widgets.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AreaGeometry.h"
#include "Colors.h"
#include "DialogAnswer.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;

namespace {

constexpr int kPitch = 7;  // the default AnimalSize 6 plus the grid line

// The middle of a cell's square in Area image pixels.
QPoint At(int c, int r) {
    return CellToPixel(c, r, 6) + QPoint(3, 3);
}

struct TWindow {
    TFMain w;
    TWindow() {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);  // the first layout may still move the Area panel
    }
    QWidget* area() { return w.findChild<TAreaWidget*>(QStringLiteral("Area")); }
    // As a hand does it: the pointer arrives, then the button goes down.
    // (QTest reads the point (0, 0) as "the middle": use (0, 1) for the corner.)
    void click(QPoint p, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseMove(w.findChild<TAreaWidget*>(QStringLiteral("Area")), p);
        QTest::mouseClick(w.findChild<TAreaWidget*>(QStringLiteral("Area")), Qt::LeftButton, keys,
                          p);
    }
    void drag(QWidget* on, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers keys = {}) {
        QTest::mouseMove(on, from);
        QTest::mousePress(on, button, keys, from);
        QTest::mouseMove(on, from);
        QTest::mouseMove(on, to);
        QTest::mouseRelease(on, button, keys, to);
    }
    void live(std::initializer_list<std::pair<int, int>> cells, std::uint8_t code = 3) {
        for (auto [c, r] : cells) TFMainProbe::Area(w).cells.SetState(c, r, code);
        TFMainProbe::Area(w).Number = CountAnimals(TFMainProbe::Area(w).cells);
        TFMainProbe::RelayoutArea(w);
    }
    // Select tool, then a drag over the cells from (c0, r0) to (c1, r1).
    void select(int c0, int r0, int c1, int r1) {
        TFMainProbe::Action(w, TCommand::Select)->trigger();
        drag(w.findChild<TAreaWidget*>(QStringLiteral("Area")), At(c0, r0), At(c1, r1));
    }
    bool alive(int c, int r) const { return IsAlive(TFMainProbe::Area(w).cells.State(c, r)); }
};

// Closes the popup menu that opens next.
void CloseNextPopup() {
    QTimer::singleShot(50, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
}

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT
private slots:
    void drawingAndErasing();
    void altDragTurnsToDrawingOnKeyRelease();
    void rightButtonErasesWhenPopupOff();
    void dragPastTheEdgeIsClamped();
    void selectionRectangles();
    void clickInsideSelectionRemovesIt();
    void contextMenuDisablesSelectionCommands();
    void cutCopyDeleteRegion();
    void copyPutsPictureOnClipboard();
    void pasteDragAndDrop();
    void dropOverTheRightEdge();
    void emptyRegionErasesAndAgedCellsLandNewborn();
    void cutOrDeleteWhileFloating();
    void wholeLargestAreaCopyIsBounded();
    void selectionPastAShrunkAreaStaysInside();
    void floatingRegionShowsTheBackgroundUnderIt();
    void readoutsHoldEveryDigit();
    void pressesThatSelectNothing();
    void staleSelectionAfterASimulatedDrop();
    void refreshResetsOnlyLivingAnimals();
    void regrabbedRegionFollowsThePointer();
    void regrabbedRegionFollowsThePointer_data();
    void indicatorPicturesAreSharp();
    void pressWithoutMoveActsWherePressed();
    void pasteDuringADragKeepsTheRegionMarked();
    void selectAllWhileFloatingSelectsTheArea();
    void rightPressOnTheSelectionKeepsIt();
    void shrinkingTheAreaClipsTheSelection();
    void erasingCodesOneAndTwoKeepsNumber();
    void commandsOnAnEmptySelectionKeepTheBuffer();
};

void EditingTest::drawingAndErasing() {
    TWindow t;
    TFMainProbe::Area(t.w).Generation = 5;
    t.click(At(4, 2));
    QVERIFY(t.alive(4, 2));
    QCOMPARE(TFMainProbe::Area(t.w).Number, 1);
    QCOMPARE(TFMainProbe::Area(t.w).Generation, 0);
    QCOMPARE(t.w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("1"));
    // A click on a living Animal changes nothing, not even the counter.
    TFMainProbe::Area(t.w).Generation = 5;
    t.click(At(4, 2));
    QCOMPARE(TFMainProbe::Area(t.w).Number, 1);
    QCOMPARE(TFMainProbe::Area(t.w).Generation, 5);
    // The cell shows in AnimalColor.
    const QImage img = t.w.findChild<TAreaWidget*>(QStringLiteral("Area"))
                           ->grab(QRect(At(4, 2), QSize(1, 1)))
                           .toImage();
    QCOMPARE(img.pixel(0, 0), qRgb(0, 255, 0));
    // Alt with a left click erases while the right button opens the menu.
    t.click(At(4, 2), Qt::AltModifier);
    QVERIFY(!t.alive(4, 2));
    QCOMPARE(TFMainProbe::Area(t.w).Number, 0);
    // A drag draws a cell at each reported position; a grid line belongs to the cell left of it.
    t.drag(t.area(), At(1, 1), QPoint(3 * kPitch, At(1, 1).y()));
    QVERIFY(t.alive(1, 1) && t.alive(2, 1));
    QVERIFY(!t.alive(3, 1));
}

void EditingTest::altDragTurnsToDrawingOnKeyRelease() {
    TWindow t;
    t.live({{1, 1}, {2, 1}, {3, 1}});
    QTest::mouseMove(t.area(), At(1, 1));
    QTest::mousePress(t.area(), Qt::LeftButton, Qt::AltModifier, At(1, 1));
    QTest::mouseMove(t.area(), At(1, 1));
    QTest::mouseMove(t.area(), At(2, 1));
    QVERIFY(!t.alive(1, 1) && !t.alive(2, 1));
    QTest::keyRelease(&t.w, Qt::Key_Alt);
    QTest::mouseMove(t.area(), At(3, 1));
    QTest::mouseMove(t.area(), At(4, 1));
    QTest::mouseRelease(t.area(), Qt::LeftButton, {}, At(4, 1));
    QVERIFY(t.alive(3, 1) && t.alive(4, 1));
    QCOMPARE(TFMainProbe::Area(t.w).Number, 2);
}

void EditingTest::rightButtonErasesWhenPopupOff() {
    TWindow t;
    t.live({{1, 1}, {2, 1}, {3, 1}, {5, 5}});
    TFMainProbe::PopupOn(t.w) = false;
    QTest::mouseMove(t.area(), At(5, 5));
    QTest::mousePress(t.area(), Qt::RightButton, {}, At(5, 5));
    QVERIFY(!t.alive(5, 5));  // at once, before the release
    QTest::mouseRelease(t.area(), Qt::RightButton, {}, At(5, 5));
    t.drag(t.area(), At(1, 1), At(3, 1), Qt::RightButton);
    QVERIFY(!t.alive(1, 1) && !t.alive(3, 1));
    QVERIFY(t.alive(2, 1));  // a fast drag leaves gaps
    // No context menu opens.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, At(2, 1), t.area()->mapToGlobal(At(2, 1)));
    QApplication::sendEvent(t.area(), &menu);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void EditingTest::dragPastTheEdgeIsClamped() {
    TWindow t;
    const QPoint inside = At(63, 34);
    QTest::mouseMove(t.area(), inside);
    QTest::mousePress(t.area(), Qt::LeftButton, {}, inside);
    QTest::mouseMove(t.area(), QPoint(2000, 2000));
    QTest::mouseRelease(t.area(), Qt::LeftButton, {}, QPoint(2000, 2000));
    QVERIFY(t.alive(64, 34));
    QCOMPARE(TFMainProbe::Editor(t.w).LastMouse(), QPoint(65 * kPitch, 35 * kPitch));
}

void EditingTest::selectionRectangles() {
    TWindow t;
    TFMainProbe::Action(t.w, TCommand::Select)->trigger();
    t.click(At(3, 2));
    QVERIFY(TFMainProbe::Editor(t.w).SelectionVisible());
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(),
             QRect(3 * kPitch, 2 * kPitch, kPitch + 1, kPitch + 1));
    QVERIFY(TFMainProbe::Action(t.w, TCommand::Cut)->isEnabled() &&
            TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled() &&
            TFMainProbe::Action(t.w, TCommand::Delete)->isEnabled());
    // Dragged either way, the same cells.
    t.drag(t.area(), At(2, 1), At(5, 4));
    const QRect forward = TFMainProbe::Editor(t.w).Selection()->Rect();
    t.drag(t.area(), At(5, 4), At(2, 1));
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(), forward);
    QCOMPARE(forward, QRect(2 * kPitch, kPitch, 4 * kPitch + 1, 4 * kPitch + 1));
    // A press on pixel 0 is column 0; on the grid line k * pitch, cell k - 1.
    t.drag(t.area(), QPoint(0, 1), QPoint(2 * kPitch, 1));
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(), QRect(0, 0, 2 * kPitch + 1, kPitch + 1));
    TFMainProbe::Action(t.w, TCommand::SelectAll)->trigger();
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(), QRect(0, 0, 456, 246));
    // Back to Edit: the selection goes and the commands with it.
    TFMainProbe::Action(t.w, TCommand::Edit)->trigger();
    QVERIFY(!TFMainProbe::Editor(t.w).SelectionVisible());
    QVERIFY(!TFMainProbe::Action(t.w, TCommand::Cut)->isEnabled());
}

void EditingTest::clickInsideSelectionRemovesIt() {
    TWindow t;
    t.select(2, 2, 6, 6);
    QVERIFY(TFMainProbe::Editor(t.w).SelectionVisible());
    const QPoint inside = At(4, 4) - TFMainProbe::Editor(t.w).Selection()->pos();
    QTest::mouseClick(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {}, inside);
    QVERIFY(!TFMainProbe::Editor(t.w).SelectionVisible());
    QVERIFY(!TFMainProbe::Action(t.w, TCommand::Cut)->isEnabled() &&
            !TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled() &&
            !TFMainProbe::Action(t.w, TCommand::Delete)->isEnabled());
}

void EditingTest::contextMenuDisablesSelectionCommands() {
    TWindow t;
    t.select(2, 2, 4, 4);
    QVERIFY(TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled());
    CloseNextPopup();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, At(8, 8), t.area()->mapToGlobal(At(8, 8)));
    QApplication::sendEvent(t.area(), &menu);
    QVERIFY(TFMainProbe::Editor(t.w).SelectionVisible());
    QVERIFY(!TFMainProbe::Action(t.w, TCommand::Cut)->isEnabled() &&
            !TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled() &&
            !TFMainProbe::Action(t.w, TCommand::Delete)->isEnabled());
    // The next release over the Area gives them back.
    QTest::mouseRelease(t.area(), Qt::RightButton, {}, At(8, 8));
    QVERIFY(TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled());
}

void EditingTest::cutCopyDeleteRegion() {
    TWindow t;
    t.live({{1, 1}, {2, 1}, {3, 2}, {1, 2}, {2, 2}, {7, 7}});
    t.select(1, 1, 3, 2);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    QCOMPARE(TFMainProbe::Document(t.w).RegionCols, 3);
    QCOMPARE(TFMainProbe::Document(t.w).RegionRows, 2);
    QVERIFY(IsAlive(TFMainProbe::Document(t.w).RegionBuffer.State(0, 0)) &&
            !IsAlive(TFMainProbe::Document(t.w).RegionBuffer.State(2, 0)));
    QVERIFY(TFMainProbe::Editor(t.w).SelectionVisible() &&
            TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled() &&
            TFMainProbe::Action(t.w, TCommand::Paste)->isEnabled());
    TFMainProbe::Action(t.w, TCommand::Cut)->trigger();
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) QVERIFY(!t.alive(c, r));
    QVERIFY(t.alive(7, 7));
    QCOMPARE(TFMainProbe::Area(t.w).Number, 1);
    QCOMPARE(t.w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("1"));
    QVERIFY(!TFMainProbe::Editor(t.w).SelectionVisible() &&
            !TFMainProbe::Action(t.w, TCommand::Cut)->isEnabled());
    // Delete keeps the buffer of the last Cut.
    t.select(7, 7, 7, 7);
    TFMainProbe::Action(t.w, TCommand::Delete)->trigger();
    QVERIFY(!t.alive(7, 7));
    QCOMPARE(TFMainProbe::Document(t.w).RegionCols, 3);
    QVERIFY(IsAlive(TFMainProbe::Document(t.w).RegionBuffer.State(0, 0)));
}

void EditingTest::copyPutsPictureOnClipboard() {
    TWindow t;
    t.live({{1, 1}});
    t.select(0, 0, 2, 2);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    const QImage picture = QGuiApplication::clipboard()->image();
    QCOMPARE(picture.size(), QSize(22, 22));
    QCOMPARE(QColor(picture.pixel(At(1, 1))), QColor(0, 255, 0));
    QCOMPARE(QColor(picture.pixel(0, 0)), QColor(0, 128, 0));  // a grid crossing
}

void EditingTest::pasteDragAndDrop() {
    TWindow t;
    t.live({{0, 0}, {1, 0}});
    t.select(0, 0, 1, 0);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    QVERIFY(TFMainProbe::Editor(t.w).FloatingShown() && TFMainProbe::Editor(t.w).SelectTool());
    QCOMPARE(TFMainProbe::Editor(t.w).FloatingImage()->geometry(),
             QRect(0, 0, 2 * kPitch + 1, kPitch + 1));
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(),
             TFMainProbe::Editor(t.w).FloatingImage()->geometry());
    // Drag it by the selection shape that lies in front of it: whole cells only.
    QTest::mousePress(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(TFMainProbe::Editor(t.w).Selection(),
                     QPoint(3 + 10 * kPitch + 2, 3 + 5 * kPitch + 1));
    QTest::mouseRelease(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {},
                        QPoint(3 + 10 * kPitch + 2, 3 + 5 * kPitch + 1));
    QCOMPARE(TFMainProbe::Editor(t.w).FloatingImage()->pos(), QPoint(10 * kPitch, 5 * kPitch));
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(),
             TFMainProbe::Editor(t.w).FloatingImage()->geometry());
    // A press on the Area outside it drops it there.
    TFMainProbe::Area(t.w).Generation = 9;
    QTest::mousePress(t.area(), Qt::LeftButton, {}, At(40, 30));
    QTest::mouseRelease(t.area(), Qt::LeftButton, {}, At(40, 30));
    QVERIFY(!TFMainProbe::Editor(t.w).FloatingShown() &&
            !TFMainProbe::Editor(t.w).SelectionVisible());
    QVERIFY(t.alive(10, 5) && t.alive(11, 5));
    QCOMPARE(TFMainProbe::Area(t.w).Number, 4);
    QCOMPARE(TFMainProbe::Area(t.w).Generation, 0);
    QCOMPARE(t.w.findChild<QLabel*>(QStringLiteral("Generation"))->text(), QStringLiteral("0"));
    QCOMPARE(t.w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("4"));
    // Paste comes back at the top left every time.
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    QCOMPARE(TFMainProbe::Editor(t.w).FloatingImage()->pos(), QPoint(0, 0));
    TFMainProbe::Action(t.w, TCommand::Paste)
        ->trigger();  // drops the first where it lies and shows it again
    QCOMPARE(TFMainProbe::Editor(t.w).FloatingImage()->pos(), QPoint(0, 0));
    QVERIFY(TFMainProbe::Editor(t.w).FloatingShown());
}

void EditingTest::dropOverTheRightEdge() {
    TWindow t;
    t.live({{0, 0}, {1, 0}, {2, 0}});
    t.select(0, 0, 2, 0);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    TFMainProbe::Area(t.w).cells.Fill();
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    TFMainProbe::Editor(t.w).MoveRegionTo(At(63, 10).x(), At(63, 10).y());
    QCOMPARE(TFMainProbe::Editor(t.w).FloatingImage()->pos(), QPoint(63 * kPitch, 10 * kPitch));
    TFMainProbe::Editor(t.w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    QVERIFY(t.alive(63, 10) && t.alive(64, 10));
    QCOMPARE(TFMainProbe::Area(t.w).Number, 2);
    // Off the left and top as well: only the cells inside land.
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    QTest::mousePress(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {},
                      QPoint(2 * kPitch + 3, 3));
    QTest::mouseMove(TFMainProbe::Editor(t.w).Selection(), QPoint(3, 3));
    QCOMPARE(TFMainProbe::Editor(t.w).FloatingImage()->pos(), QPoint(-2 * kPitch, 0));
    TFMainProbe::Editor(t.w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    QVERIFY(t.alive(0, 0) && !t.alive(1, 0));
}

void EditingTest::emptyRegionErasesAndAgedCellsLandNewborn() {
    TWindow t;
    t.live({{0, 0}}, 40);  // an aged Animal
    t.select(0, 0, 1, 1);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    // The floating image shows the age colour; after the drop it is newborn.
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    const QImage floating =
        TFMainProbe::Editor(t.w).FloatingImage()->grab(QRect(At(0, 0), QSize(1, 1))).toImage();
    QCOMPARE(
        QColor(floating.pixel(0, 0)).rgb() & 0xFFFFFF,
        ToQRgb(AgeColor(40, TFMainProbe::AgeStart(t.w), TFMainProbe::Appearance(t.w).AreaColor)) &
            0xFFFFFF);
    TFMainProbe::Editor(t.w).MoveRegionTo(At(20, 20).x(), At(20, 20).y());
    TFMainProbe::Editor(t.w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    QCOMPARE(TFMainProbe::Area(t.w).cells.State(20, 20), csAgeFirst);
    // A region of empty cells erases what lies under it.
    t.live({{30, 30}, {31, 31}});
    t.select(50, 5, 51, 6);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    TFMainProbe::Editor(t.w).MoveRegionTo(At(30, 30).x(), At(30, 30).y());
    TFMainProbe::Editor(t.w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    QVERIFY(!t.alive(30, 30) && !t.alive(31, 31));
}

void EditingTest::cutOrDeleteWhileFloating() {
    TWindow t;
    t.live({{0, 0}, {5, 5}});
    t.select(0, 0, 0, 0);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    const TAnimals before = TFMainProbe::Area(t.w).cells;
    TFMainProbe::Editor(t.w).Copy();  // Copy does nothing while floating
    QVERIFY(TFMainProbe::Editor(t.w).FloatingShown());
    TFMainProbe::Editor(t.w).Delete();
    QVERIFY(!TFMainProbe::Editor(t.w).FloatingShown() &&
            !TFMainProbe::Editor(t.w).SelectionVisible());
    QVERIFY(TFMainProbe::Area(t.w).cells == before);
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    TFMainProbe::Editor(t.w).Cut();
    QVERIFY(!TFMainProbe::Editor(t.w).FloatingShown());
    QVERIFY(TFMainProbe::Area(t.w).cells == before);
}

void EditingTest::wholeLargestAreaCopyIsBounded() {
    TFMain w;
    TFMainProbe::Area(w).ColCount = TFMainProbe::Area(w).RowCount = 1024;
    SetAreaSize(TFMainProbe::Area(w));
    TFMainProbe::Appearance(w).AnimalSize = 16;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TFMainProbe::Area(w).cells.SetState(1023, 1023, 3);
    TFMainProbe::Action(w, TCommand::SelectAll)->trigger();
    QCOMPARE(TFMainProbe::Editor(w).Selection()->Rect(), QRect(0, 0, 17409, 17409));
    TFMainProbe::Action(w, TCommand::Copy)->trigger();
    QCOMPARE(TFMainProbe::Document(w).RegionCols, 1024);
    // 17 409 pixels square would be 1.2 GB: the clipboard gets it scaled to the bound.
    const QImage picture = QGuiApplication::clipboard()->image();
    QVERIFY(qint64(picture.width()) * picture.height() * 4 <= TAreaEditor::kMaxClipboardBytes);
    QVERIFY(picture.width() > 7000);
    TFMainProbe::Action(w, TCommand::Paste)->trigger();
    TFMainProbe::Editor(w).MoveRegionTo(17 * 1000, 0);
    TFMainProbe::Editor(w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    QCOMPARE(TFMainProbe::Area(w).Number, 0);  // the one Animal landed outside the Area
}

void EditingTest::selectionPastAShrunkAreaStaysInside() {
    TWindow t;
    t.live({{2, 2}, {60, 30}});
    TFMainProbe::Action(t.w, TCommand::SelectAll)->trigger();
    // The Area shrinks under a shown selection (as a file opened during a run can do).
    TFMainProbe::Area(t.w).ColCount = TFMainProbe::Area(t.w).RowCount = 10;
    SetAreaSize(TFMainProbe::Area(t.w));
    TFMainProbe::Area(t.w).Number = CountAnimals(TFMainProbe::Area(t.w).cells);
    TFMainProbe::RelayoutArea(t.w);
    TFMainProbe::Editor(t.w).Copy();
    QCOMPARE(TFMainProbe::Document(t.w).RegionCols, 10);
    QCOMPARE(TFMainProbe::Document(t.w).RegionRows, 10);
    TFMainProbe::Action(t.w, TCommand::SelectAll)->trigger();
    TFMainProbe::Editor(t.w).SetSelectAnchor(QPoint(5000, 5000));  // a simulated press far outside
    TFMainProbe::Editor(t.w).StretchSelection(0, 0);
    TFMainProbe::Editor(t.w).Cut();
    QCOMPARE(TFMainProbe::Area(t.w).Number, 0);
}

void EditingTest::floatingRegionShowsTheBackgroundUnderIt() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ground.bmp"));
    // Four quadrants of distinct colours, stretched over the whole Area.
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(
                x, y,
                x < 32 ? (y < 32 ? 0xFF2040C0 : 0xFFC04020) : (y < 32 ? 0xFF20C040 : 0xFFE0E020));
    QVERIFY(picture.save(path));
    TWindow t;
    TFMainProbe::Appearance(t.w).Background = true;
    TFMainProbe::Appearance(t.w).BackgroundFile = path.toStdString();
    t.live({{1, 1}});
    const TAreaPicture& area = t.w.findChild<TAreaWidget*>(QStringLiteral("Area"))->Picture();
    QVERIFY(area.PixelAt(2, 2) !=
            TFMainProbe::Appearance(t.w).AreaColor);  // the picture lies under the cells
    t.select(0, 0, 1, 1);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    // An empty cell of the floating image shows what lies under its place.
    auto agrees = [&] {
        const QPoint at = TFMainProbe::Editor(t.w).FloatingImage()->pos();
        const QPoint inside = CellToPixel(0, 0, 6) + QPoint(2, 2);
        return TFMainProbe::Editor(t.w).FloatingImage()->Picture().PixelAt(inside.x(),
                                                                           inside.y()) ==
               area.PixelAt(at.x() + inside.x(), at.y() + inside.y());
    };
    QVERIFY(agrees());
    TFMainProbe::Editor(t.w).MoveRegionTo(At(50, 30).x(),
                                          At(50, 30).y());  // into the bottom right quadrant
    QCOMPARE(TFMainProbe::Editor(t.w).FloatingImage()->pos(), QPoint(50 * kPitch, 30 * kPitch));
    QVERIFY(agrees());
    TFMainProbe::Editor(t.w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    // The picture goes away after it was chosen: the Area is laid without it.
    QVERIFY(QFile::remove(path));
    TFMainProbe::RelayoutArea(t.w);
    QVERIFY(t.w.findChild<TAreaWidget*>(QStringLiteral("Area"))->isVisible());
    QCOMPARE(area.PixelAt(2, 2), TFMainProbe::Appearance(t.w).AreaColor);
}

void EditingTest::readoutsHoldEveryDigit() {
    TWindow t;
    for (QLabel* panel : {t.w.findChild<QLabel*>(QStringLiteral("Generation")),
                          t.w.findChild<QLabel*>(QStringLiteral("Number"))})
        QCOMPARE(panel->width(), 50);
    // The largest counters: a run that went on for ever, a full 1024 x 1024 Area.
    TFMainProbe::Area(t.w).Generation = 2147483647;
    TFMainProbe::Area(t.w).Number = 1024 * 1024;
    TFMainProbe::ShowCounters(t.w);
    for (QLabel* panel : {t.w.findChild<QLabel*>(QStringLiteral("Generation")),
                          t.w.findChild<QLabel*>(QStringLiteral("Number"))}) {
        QVERIFY2(panel->width() >= panel->sizeHint().width(), qPrintable(panel->text()));
        QCOMPARE(panel->minimumWidth(), panel->width());
    }
    // A bigger desktop font: still whole.
    QFont big = t.w.statusBar()->font();
    big.setPointSize(big.pointSize() * 2);
    t.w.statusBar()->setFont(big);
    TFMainProbe::Area(t.w).Generation = 2308712;
    TFMainProbe::ShowCounters(t.w);
    QVERIFY(t.w.findChild<QLabel*>(QStringLiteral("Generation"))->width() >=
            t.w.findChild<QLabel*>(QStringLiteral("Generation"))->sizeHint().width());
    QVERIFY(t.w.findChild<QLabel*>(QStringLiteral("Number"))->width() >=
            t.w.findChild<QLabel*>(QStringLiteral("Number"))->sizeHint().width());
    // Small numbers keep the panel at its least width, never narrower.
    t.w.statusBar()->setFont(QFont());
    TFMainProbe::Area(t.w).Generation = 1;
    TFMainProbe::ShowCounters(t.w);
    QVERIFY(t.w.findChild<QLabel*>(QStringLiteral("Generation"))->width() >= 50);
}

// Presses that stretch nothing (the middle button; the right button while it
// opens the context menu) must not bring up a selection that was never made.
void EditingTest::pressesThatSelectNothing() {
    for (Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) {
        TWindow t;
        t.live({{0, 0}, {1, 0}, {5, 5}});
        TFMainProbe::Action(t.w, TCommand::Select)->trigger();
        auto press = [&](QPoint at) {
            QTest::mouseMove(t.area(), at);
            QTest::mousePress(t.area(), button, {}, at);
            QTest::mouseRelease(t.area(), button, {}, at);
        };
        press(At(10, 10));  // before any selection
        QVERIFY(!TFMainProbe::Editor(t.w).SelectionVisible());
        QVERIFY(!TFMainProbe::Action(t.w, TCommand::Cut)->isEnabled() &&
                !TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled() &&
                !TFMainProbe::Action(t.w, TCommand::Delete)->isEnabled());
        TFMainProbe::Editor(t.w).Delete();
        QVERIFY(t.alive(0, 0) && t.alive(1, 0));
        // After a Cut the removed selection stays removed.
        t.select(5, 5, 5, 5);
        TFMainProbe::Action(t.w, TCommand::Cut)->trigger();
        press(At(20, 20));
        QVERIFY(!TFMainProbe::Editor(t.w).SelectionVisible());
        QVERIFY(!TFMainProbe::Action(t.w, TCommand::Delete)->isEnabled());
        // A hidden selection is never acted on.
        TFMainProbe::Editor(t.w).Delete();
        QVERIFY(t.alive(0, 0) && t.alive(1, 0));
        QCOMPARE(TFMainProbe::Area(t.w).Number, 2);
    }
}

void EditingTest::staleSelectionAfterASimulatedDrop() {
    TWindow t;
    t.live({{0, 0}, {1, 0}, {0, 1}, {1, 1}});  // a block: it lives on
    t.select(0, 0, 1, 1);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    TFMainProbe::Editor(t.w).MoveRegionTo(At(10, 10).x(), At(10, 10).y());
    // Next drops the region; nothing is selected afterwards, so nothing can be deleted.
    TFMainProbe::Action(t.w, TCommand::Next)->trigger();
    QVERIFY(!TFMainProbe::Editor(t.w).FloatingShown() &&
            !TFMainProbe::Editor(t.w).SelectionVisible());
    QVERIFY(!TFMainProbe::Action(t.w, TCommand::Cut)->isEnabled() &&
            !TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled() &&
            !TFMainProbe::Action(t.w, TCommand::Delete)->isEnabled());
    const std::int32_t number = TFMainProbe::Area(t.w).Number;
    QTest::keyClick(&t.w, Qt::Key_Delete);
    TFMainProbe::Editor(t.w).Delete();
    QCOMPARE(TFMainProbe::Area(t.w).Number, number);
    // A middle press does not bring the dropped region's outline back either.
    QTest::mouseMove(t.area(), At(30, 20));
    QTest::mouseClick(t.area(), Qt::MiddleButton, {}, At(30, 20));
    QVERIFY(!TFMainProbe::Editor(t.w).SelectionVisible() &&
            !TFMainProbe::Action(t.w, TCommand::Delete)->isEnabled());
}

void EditingTest::refreshResetsOnlyLivingAnimals() {
    TWindow t;
    // Codes 1 and 2 come only from files; they are not alive.
    t.live({{1, 1}}, csVacate);
    t.live({{2, 1}}, csBorn);
    t.live({{3, 1}}, 40);
    t.live({{4, 1}}, 255);
    QCOMPARE(TFMainProbe::Area(t.w).Number, 2);
    const TColor vacateColour = t.w.findChild<TAreaWidget*>(QStringLiteral("Area"))
                                    ->Picture()
                                    .PixelAt(At(1, 1).x(), At(1, 1).y());
    const TColor bornColour = t.w.findChild<TAreaWidget*>(QStringLiteral("Area"))
                                  ->Picture()
                                  .PixelAt(At(2, 1).x(), At(2, 1).y());
    QTest::keyClick(&t.w, Qt::Key_F5);
    QCOMPARE(TFMainProbe::Area(t.w).cells.State(1, 1), csVacate);
    QCOMPARE(TFMainProbe::Area(t.w).cells.State(2, 1), csBorn);
    QCOMPARE(TFMainProbe::Area(t.w).cells.State(3, 1), csAgeFirst);
    QCOMPARE(TFMainProbe::Area(t.w).cells.State(4, 1), csAgeFirst);
    QCOMPARE(t.w.findChild<TAreaWidget*>(QStringLiteral("Area"))
                 ->Picture()
                 .PixelAt(At(1, 1).x(), At(1, 1).y()),
             vacateColour);
    QCOMPARE(t.w.findChild<TAreaWidget*>(QStringLiteral("Area"))
                 ->Picture()
                 .PixelAt(At(2, 1).x(), At(2, 1).y()),
             bornColour);
    QCOMPARE(t.w.findChild<TAreaWidget*>(QStringLiteral("Area"))
                 ->Picture()
                 .PixelAt(At(3, 1).x(), At(3, 1).y()),
             TFMainProbe::Appearance(t.w).AnimalColor);
    // Number stays the count of living cells, and a click still draws on code 1 and 2.
    QCOMPARE(CountAnimals(TFMainProbe::Area(t.w).cells), 2);
    t.click(At(2, 1));
    QCOMPARE(TFMainProbe::Area(t.w).cells.State(2, 1), csAgeFirst);
    QCOMPARE(TFMainProbe::Area(t.w).Number, 3);
}

void EditingTest::regrabbedRegionFollowsThePointer_data() {
    QTest::addColumn<int>("animalSize");
    QTest::addColumn<QPoint>("grab");         // in the region's cells: pitch units, then pixels
    QTest::addColumn<QList<QPoint>>("path");  // the pointer's way from the grab point
    for (int size : {1, 6, 16}) {
        const int p = size + 1;
        const QList<QPoint> grabs = {QPoint(0, 1), QPoint(1, 1), QPoint(p - 1, p), QPoint(p, p + 1),
                                     QPoint(2 * p, 2 * p)};
        const QList<QList<QPoint>> paths = {
            {QPoint(0, 0)},                                    // a tremble without displacement
            {QPoint(1, -1), QPoint(-1, 1)},                    // one pixel each way
            {QPoint(p - 1, -(p - 1))},                         // not yet a whole cell
            {QPoint(p, -p)},                                   // exactly one cell
            {QPoint(p + 1, 2 * p + 1), QPoint(p + 1, p - 1)},  // there and partly back
            {QPoint(-3 * p - 2, 5 * p)},
        };
        for (const QPoint& g : grabs) {
            for (int i = 0; i < paths.size(); ++i) {
                QTest::addRow("size %d grab %d,%d path %d", size, g.x(), g.y(), i)
                    << size << g << paths[i];
            }
        }
    }
}

// Grabbed again where it lies, the region moves by the pointer's way rounded
// toward zero to whole cells: never further than the pointer went.
void EditingTest::regrabbedRegionFollowsThePointer() {
    QFETCH(int, animalSize);
    QFETCH(QPoint, grab);
    QFETCH(QList<QPoint>, path);
    TFMain w;
    TFMainProbe::Appearance(w).AnimalSize = animalSize;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int p = animalSize + 1;
    TFMainProbe::Area(w).cells.SetState(0, 0, 3);
    TFMainProbe::Area(w).cells.SetState(2, 2, 3);
    TFMainProbe::RelayoutArea(w);
    TFMainProbe::Action(w, TCommand::Select)->trigger();
    TFMainProbe::Editor(w).AreaPress(TMouseButton::Left, kLeftHeld, 1, 1);
    TFMainProbe::Editor(w).AreaMove(kLeftHeld, CellToPixel(2, 2, animalSize).x(),
                                    CellToPixel(2, 2, animalSize).y());
    QCOMPARE(TFMainProbe::Editor(w).Selection()->Rect(), QRect(0, 0, 3 * p + 1, 3 * p + 1));
    TFMainProbe::Action(w, TCommand::Copy)->trigger();
    TFMainProbe::Action(w, TCommand::Paste)->trigger();
    // A first drag has left it away from the corner, on whole cells.
    TFMainProbe::Editor(w).MoveRegionTo(CellToPixel(10, 8, animalSize).x(),
                                        CellToPixel(10, 8, animalSize).y());
    const QPoint origin(10 * p, 8 * p);
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->pos(), origin);
    const QPoint pressed = origin + grab;  // in Area pixels
    QTest::mousePress(TFMainProbe::Editor(w).Selection(), Qt::LeftButton, {}, grab);
    for (const QPoint& way : path) {
        QTest::mouseMove(TFMainProbe::Editor(w).Selection(),
                         pressed + way - TFMainProbe::Editor(w).Selection()->pos());
        const QPoint moved = TFMainProbe::Editor(w).FloatingImage()->pos() - origin;
        const QPoint expected(p * (way.x() / p), p * (way.y() / p));
        QCOMPARE(moved, expected);
        QCOMPARE(TFMainProbe::Editor(w).Selection()->Rect(),
                 TFMainProbe::Editor(w).FloatingImage()->geometry());
    }
    QTest::mouseRelease(TFMainProbe::Editor(w).Selection(), Qt::LeftButton, {},
                        pressed + path.last() - TFMainProbe::Editor(w).Selection()->pos());
}

// Each indicator picture shows as drawn straight at the device's resolution,
// with no resampling after it was drawn.
void EditingTest::indicatorPicturesAreSharp() {
    TWindow t;
    const struct {
        QLabel* label;
        const char* source;
    } pictures[] = {
        {t.w.findChild<QLabel*>(QStringLiteral("IndicatorSun")), "indicator/sun0.svg"},
        {t.w.findChild<QLabel*>(QStringLiteral("IndicatorCloud")), "indicator/cloud.svg"},
        {t.w.findChild<QLabel*>(QStringLiteral("IndicatorRays1")), "indicator/sun2.svg"},
        {t.w.findChild<QLabel*>(QStringLiteral("IndicatorRays2")), "indicator/sun3.svg"}};
    QCOMPARE(t.w.findChild<QLabel*>(QStringLiteral("IndicatorCloud"))->size(),
             QSize(15, 6));  // the cloud keeps its own proportions
    for (const qreal ratio : {1.0, 2.0}) {
        for (const auto& picture : pictures) {
            const QSize device = picture.label->size() * ratio;
            QImage shown(device, QImage::Format_ARGB32_Premultiplied);
            shown.fill(Qt::transparent);
            shown.setDevicePixelRatio(ratio);
            picture.label->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
            QImage drawn(device, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QSvgRenderer source(QStringLiteral(":/") + QLatin1String(picture.source));
            QVERIFY(source.isValid());
            {
                QPainter painter(&drawn);
                source.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
            }
            QCOMPARE(qAlpha(drawn.pixel(device.width() / 2, device.height() / 2)), 255);
            int worst = 0;
            for (int y = 0; y < device.height(); ++y) {
                for (int x = 0; x < device.width(); ++x) {
                    const QRgb a = shown.pixel(x, y);
                    const QRgb b = drawn.pixel(x, y);
                    worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)),
                                      std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            }
            QVERIFY2(worst <= 8, qPrintable(QStringLiteral("%1 at %2: %3")
                                                .arg(QLatin1String(picture.source))
                                                .arg(ratio)
                                                .arg(worst)));
        }
    }
}

void EditingTest::pressWithoutMoveActsWherePressed() {
    TWindow t;
    QTest::mouseMove(t.area(), At(3, 3));
    // The pointer reaches the next cell without a move event (the box
    // scrolled under it, or the window came back to the front).
    QTest::mouseClick(t.area(), Qt::LeftButton, {}, At(8, 4));
    QVERIFY(t.alive(8, 4));
    QVERIFY(!t.alive(3, 3));
    // Erasing with the right button acts where it is pressed too.
    TFMainProbe::PopupOn(t.w) = false;
    QTest::mousePress(t.area(), Qt::RightButton, {}, At(8, 4));
    QTest::mouseRelease(t.area(), Qt::RightButton, {}, At(8, 4));
    QVERIFY(!t.alive(8, 4));
}

void EditingTest::pasteDuringADragKeepsTheRegionMarked() {
    TWindow t;
    t.live({{0, 0}});
    t.select(0, 0, 1, 1);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    // A new selection drag on the Area; Paste arrives while the button is down.
    QTest::mouseMove(t.area(), At(20, 10));
    QTest::mousePress(t.area(), Qt::LeftButton, {}, At(20, 10));
    QTest::mouseMove(t.area(), At(22, 12));
    QTest::keyClick(&t.w, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(TFMainProbe::Editor(t.w).FloatingShown());
    QTest::mouseMove(t.area(), At(30, 14));
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(),
             TFMainProbe::Editor(t.w).FloatingImage()->geometry());
    QTest::mouseRelease(t.area(), Qt::LeftButton, {}, At(30, 14));
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(),
             TFMainProbe::Editor(t.w).FloatingImage()->geometry());
    // The same when the drag began inside the old selection.
    TFMainProbe::Editor(t.w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    t.select(20, 10, 24, 14);
    const QPoint inside = At(22, 12) - TFMainProbe::Editor(t.w).Selection()->pos();
    QTest::mousePress(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {}, inside);
    QTest::keyClick(&t.w, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseMove(TFMainProbe::Editor(t.w).Selection(), inside + QPoint(3 * kPitch, 0));
    QCOMPARE(TFMainProbe::Editor(t.w).FloatingImage()->pos(),
             QPoint(0, 0));  // not grabbed: it stays where Paste put it
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(),
             TFMainProbe::Editor(t.w).FloatingImage()->geometry());
    QTest::mouseRelease(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {},
                        inside + QPoint(3 * kPitch, 0));
}

void EditingTest::selectAllWhileFloatingSelectsTheArea() {
    TWindow t;
    t.live({{0, 0}});
    t.select(0, 0, 0, 0);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    TFMainProbe::Action(t.w, TCommand::Paste)->trigger();
    TFMainProbe::Editor(t.w).MoveRegionTo(At(5, 5).x(), At(5, 5).y());
    TFMainProbe::Action(t.w, TCommand::SelectAll)->trigger();
    QVERIFY(!TFMainProbe::Editor(t.w).FloatingShown());
    QVERIFY(t.alive(5, 5));  // dropped where it lay
    QVERIFY(TFMainProbe::Editor(t.w).SelectionVisible());
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(), QRect(0, 0, 456, 246));
    QVERIFY(TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled());
}

void EditingTest::rightPressOnTheSelectionKeepsIt() {
    TWindow t;
    t.select(2, 2, 6, 6);
    const QRect selected = TFMainProbe::Editor(t.w).Selection()->Rect();
    const QPoint inside = At(4, 4) - TFMainProbe::Editor(t.w).Selection()->pos();
    CloseNextPopup();
    QTest::mousePress(TFMainProbe::Editor(t.w).Selection(), Qt::RightButton, {}, inside);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, inside,
                           TFMainProbe::Editor(t.w).Selection()->mapToGlobal(inside));
    QApplication::sendEvent(TFMainProbe::Editor(t.w).Selection(), &menu);
    QVERIFY(TFMainProbe::Editor(t.w).SelectionVisible());
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(), selected);
    // The next release gives the commands back for the same cells.
    QTest::mouseRelease(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {}, inside);
    QVERIFY(TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled());
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(), selected);
    // A middle click inside leaves it too, and so does any further button.
    for (Qt::MouseButton other : {Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        QTest::mouseClick(TFMainProbe::Editor(t.w).Selection(), other, {}, inside);
        QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(), selected);
        QVERIFY(TFMainProbe::Editor(t.w).SelectionVisible() &&
                TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled());
    }
}

void EditingTest::shrinkingTheAreaClipsTheSelection() {
    TWindow t;
    t.select(5, 5, 30, 20);
    TFMainProbe::Area(t.w).ColCount = TFMainProbe::Area(t.w).RowCount = 10;
    SetAreaSize(TFMainProbe::Area(t.w));
    TFMainProbe::RelayoutArea(t.w);
    QCOMPARE(TFMainProbe::Editor(t.w).Selection()->Rect(),
             QRect(5 * kPitch, 5 * kPitch, 5 * kPitch + 1, 5 * kPitch + 1));
    QVERIFY(TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled());
    // Nothing of it left inside: nothing is selected.
    t.select(6, 6, 9, 9);
    TFMainProbe::Area(t.w).ColCount = TFMainProbe::Area(t.w).RowCount = 5;
    SetAreaSize(TFMainProbe::Area(t.w));
    TFMainProbe::RelayoutArea(t.w);
    QVERIFY(!TFMainProbe::Editor(t.w).SelectionVisible());
    QVERIFY(!TFMainProbe::Action(t.w, TCommand::Copy)->isEnabled() &&
            !TFMainProbe::Action(t.w, TCommand::Delete)->isEnabled());
}

void EditingTest::erasingCodesOneAndTwoKeepsNumber() {
    TWindow t;
    t.live({{1, 1}}, csVacate);
    t.live({{2, 1}}, csBorn);
    t.live({{3, 1}});
    QCOMPARE(TFMainProbe::Area(t.w).Number, 1);
    for (int c : {1, 2, 3}) t.click(At(c, 1), Qt::AltModifier);
    for (int c : {1, 2, 3}) QCOMPARE(TFMainProbe::Area(t.w).cells.State(c, 1), csEmpty);
    QCOMPARE(TFMainProbe::Area(t.w).Number, 0);
    QCOMPARE(t.w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("0"));
}

void EditingTest::commandsOnAnEmptySelectionKeepTheBuffer() {
    TWindow t;
    t.live({{3, 3}});
    t.select(2, 2, 4, 4);
    TFMainProbe::Action(t.w, TCommand::Copy)->trigger();
    QCOMPARE(TFMainProbe::Document(t.w).RegionCols, 3);
    // A press inside the selection starts a new, still empty one; the keys act before any move.
    const QPoint inside = At(3, 3) - TFMainProbe::Editor(t.w).Selection()->pos();
    QTest::mousePress(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {}, inside);
    QVERIFY(TFMainProbe::Editor(t.w).SelectionVisible());
    TFMainProbe::Editor(t.w).Copy();
    TFMainProbe::Editor(t.w).Cut();
    QCOMPARE(TFMainProbe::Document(t.w).RegionCols, 3);
    QCOMPARE(TFMainProbe::Document(t.w).RegionRows, 3);
    QVERIFY(t.alive(3, 3));
    QTest::mouseRelease(TFMainProbe::Editor(t.w).Selection(), Qt::LeftButton, {}, inside);
    QVERIFY(!TFMainProbe::Editor(t.w).SelectionVisible());
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    EditingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditingTest.moc"

// SPDX-License-Identifier: MIT
// The main window driven through its real handlers, keys and widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "AreaGeometry.h"
#include "DialogAnswer.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;

namespace {

// TColor keeps red in its lowest byte, then green, then blue, the reverse of QRgb: 0x0000FF
// becomes qRgb(255, 0, 0). Bits above the third byte are dropped, and the result is opaque, as the
// grabbed pixels are.
QRgb Rgb(TColor c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Renders part of the Area widget, also where it is scrolled out of sight. rect is in widget
// coordinates, and pixel 0,0 of the result is its top left corner, which the callers have to allow
// for.
QImage Shot(TFMain& w, const QRect& rect) {
    return w.findChild<TAreaWidget*>(QStringLiteral("Area"))->grab(rect).toImage();
}

// Brings the given cells, as column and row, to life at the first age and leaves the others as
// they are. Writing to the storage updates neither Number nor the picture, so the count and the
// relayout have to follow in this order.
void Live(TFMain& w, std::initializer_list<std::pair<int, int>> cells) {
    for (auto [c, r] : cells) TFMainProbe::Area(w).cells.SetState(c, r, csAgeFirst);
    TFMainProbe::Area(w).Number = CountAnimals(TFMainProbe::Area(w).cells);
    TFMainProbe::RelayoutArea(w);
}

}  // namespace

// Each test except the error report builds its own window, so no document, run or appearance
// carries over. Keys and grabbed pixels need a window that is really on screen, hence the wait for
// exposure after show().
class TFMainTest : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void nextStepsBlinkerAndWritesPanels();
    void runControlsDuringRunAndKeys();
    void dyingPopulationStopsWithBox();
    void stopDuringDelayAbandonsStep();
    void indicatorFrames();
    void renderedPixelsFollowGeometry();
    void gridToggleTwiceIsBitExact();
    void refreshResetsAges();
    void largeAreaScrolledViewport();
    void closingDuringRunEndsCleanly();
    void errorReportKeepsProgramGoing();
};

// The state of a new window: empty document, Run and Next ready, Stop disabled, grid on and the
// sun showing.
void TFMainTest::initialState() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(551, 412));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - [Untitled]"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Generation"))->text(), QStringLiteral("0"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("0"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("GenerationLabel"))->text(),
             QStringLiteral("Generation:"));
    QVERIFY(TFMainProbe::Action(w, TCommand::Run)->isEnabled() &&
            TFMainProbe::Action(w, TCommand::Next)->isEnabled() &&
            !TFMainProbe::Action(w, TCommand::Stop)->isEnabled());
    QCOMPARE(TFMainProbe::Action(w, TCommand::Next)->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(TFMainProbe::Action(w, TCommand::Run)->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(TFMainProbe::Action(w, TCommand::Stop)->shortcut(), QKeySequence(Qt::Key_Escape));
    QCOMPARE(TFMainProbe::Action(w, TCommand::Refresh)->shortcut(), QKeySequence(Qt::Key_F5));
    // The menu must hold the very action object that the probe returns, so its enabled state and
    // shortcut are shared rather than copied.
    QVERIFY(TFMainProbe::Action(w, TCommand::RunMenu)
                ->menu()
                ->actions()
                .contains(TFMainProbe::Action(w, TCommand::Next)));
    QCOMPARE(TFMainProbe::Action(w, TCommand::Next)->toolTip(), QStringLiteral("Next"));
    QVERIFY(TFMainProbe::GridShown(w));
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("IndicatorSun"))->isVisible() &&
            !w.findChild<QLabel*>(QStringLiteral("IndicatorCloud"))->isVisible());
    // The default Area panel, centred in the scroll box.
    QCOMPARE(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->size(), QSize(456, 246));
    // The panel is centred in the viewport, the part inside the frame and scroll bars, so its size
    // is used and not that of the scroll area. 456 x 246 is 65 * 7 + 1 by 35 * 7 + 1.
    const QSize client =
        w.findChild<QScrollArea*>(QStringLiteral("AreaScrollBox"))->viewport()->size();
    QCOMPARE(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->pos(),
             CentredPanelPos(client, QSize(456, 246)));
}

// Steps a blinker with the F8 key, so the shortcut, the action and the labels are covered together
// with the step.
void TFMainTest::nextStepsBlinkerAndWritesPanels() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Live(w, {{31, 17}, {32, 17}, {33, 17}});
    for (int g = 1; g <= 3; ++g) {
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(TFMainProbe::Area(w).Generation, g);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Generation"))->text(), QString::number(g));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("3"));
    }
    // The blinker lies flat after an even number of generations and stands upright after an odd
    // one. After three it is upright, so the cell above its centre lives.
    QVERIFY(IsAlive(TFMainProbe::Area(w).cells.State(32, 16)));
}

void TFMainTest::runControlsDuringRunAndKeys() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A glider on a torus lives for ever.
    Live(w, {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
    bool runningSeen = false, keysIgnored = false;
    int generationsAtF8 = 0;
    // Set before Run, which blocks until the run ends, so the checks happen in the middle of it.
    // The captured locals stay valid because Run is still on the stack.
    QTimer::singleShot(100, [&] {
        runningSeen = TFMainProbe::RunLoop(w).Running() &&
                      !TFMainProbe::Action(w, TCommand::Run)->isEnabled() &&
                      !TFMainProbe::Action(w, TCommand::Next)->isEnabled() &&
                      TFMainProbe::Action(w, TCommand::Stop)->isEnabled();
        // Read just before F9 is pressed; a value above 0 shows that the run had already made
        // steps by then.
        generationsAtF8 = TFMainProbe::Area(w).Generation;
        QTest::keyClick(&w, Qt::Key_F9);  // disabled: must not re-enter the loop
        // Still running after F9 means the key neither stopped nor restarted the run; Escape then
        // ends it through the Stop shortcut.
        keysIgnored = TFMainProbe::RunLoop(w).Running();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    TFMainProbe::RunLoop(w).Run();  // returns when Esc stopped the run
    QVERIFY(runningSeen);
    QVERIFY(keysIgnored);
    QVERIFY(generationsAtF8 > 0);
    QVERIFY(!TFMainProbe::RunLoop(w).Running());
    QVERIFY(TFMainProbe::Action(w, TCommand::Run)->isEnabled() &&
            TFMainProbe::Action(w, TCommand::Next)->isEnabled() &&
            !TFMainProbe::Action(w, TCommand::Stop)->isEnabled());
    // A glider has five living cells in each of its phases, so the count holds wherever the run
    // was stopped.
    QCOMPARE(TFMainProbe::Area(w).Number, 5);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Generation"))->text(),
             QString::number(TFMainProbe::Area(w).Generation));
    // After a run the indicator shows the sun with its second rays.
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("IndicatorSun"))->isVisible() &&
            w.findChild<QLabel*>(QStringLiteral("IndicatorRays2"))->isVisible() &&
            !w.findChild<QLabel*>(QStringLiteral("IndicatorCloud"))->isVisible());
}

// Two adjacent cells have one neighbour each and both die in the first step. That step is not
// counted, so Generation stays 0 in the document and on the label.
void TFMainTest::dyingPopulationStopsWithBox() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Live(w, {{10, 10}, {11, 10}});
    vorb::testing::TAnswer box;
    // Armed before Run, because the box appears during the run and holds it up until it is
    // answered.
    box.Arm();
    TFMainProbe::RunLoop(w).Run();
    QVERIFY(box.Seen);
    QCOMPARE(box.BoxText, QStringLiteral("Animals do not exist!"));
    QCOMPARE(box.BoxCaption, QStringLiteral("Message"));
    QCOMPARE(box.BoxIcon, QMessageBox::Warning);
    QVERIFY(!TFMainProbe::RunLoop(w).Running());
    QCOMPARE(TFMainProbe::Area(w).Generation, 0);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Generation"))->text(), QStringLiteral("0"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("0"));
    QVERIFY(TFMainProbe::Action(w, TCommand::Run)->isEnabled());
}

// A stop during the delay must leave the document as it was. The F8 step comes first so that the
// kept generation is 1, which a reset to 0 would not match.
void TFMainTest::stopDuringDelayAbandonsStep() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Live(w, {{31, 17}, {32, 17}, {33, 17}});
    QTest::keyClick(&w, Qt::Key_F8);
    // Taken after F8, so it holds the upright blinker of generation 1; one more step would turn it
    // and the comparison would fail.
    const TAnimals before = TFMainProbe::Area(w).cells;
    TFMainProbe::RunLoop(w).SetDelay(400);
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(150, &w, [&w] { TFMainProbe::RunLoop(w).Stop(); });
    // The stop comes at 150 ms, but Run returns only when the whole 400 ms wait is over. The check
    // below asks for 390, which leaves 10 ms for timer inaccuracy.
    TFMainProbe::RunLoop(w).Run();
    // The wait ran its full length and the step was abandoned.
    QVERIFY(clock.elapsed() >= 390);
    QVERIFY(TFMainProbe::Area(w).cells == before);
    QCOMPARE(TFMainProbe::Area(w).Generation, 1);
    QCOMPARE(TFMainProbe::Area(w).Number, 3);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Generation"))->text(), QStringLiteral("1"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("3"));
}

// Calls the timer handler by hand, without a run, to check each frame of the indicator through a
// whole cycle and into the next.
void TFMainTest::indicatorFrames() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int width = w.findChild<QFrame*>(QStringLiteral("RunIndicator"))->width();
    QVERIFY(width > 0);
    // Starts the frame counter at a known value, so that the expected frame can be worked out from
    // the tick alone.
    TFMainProbe::Timer1Tag(w) = 0;
    for (int tick = 1; tick <= 2 * width + 2; ++tick) {
        TFMainProbe::Timer1Timer(w);
        // The counter goes from 0 to twice the width and then back to 0. With a width of 40, ticks
        // 1 to 80 give 1 to 80, tick 81 gives 0 and tick 82 gives 1.
        const int n = tick <= 2 * width ? tick : tick - 2 * width - 1;
        QCOMPARE(TFMainProbe::Timer1Tag(w), n);
        // Frame 0 hides the cloud. In the others it moves left by a pixel per frame: at width 40
        // from x = 39 in frame 1 to x = -40 in frame 80, wholly past the left edge.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("IndicatorCloud"))->isVisible(), n != 0);
        if (n != 0)
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("IndicatorCloud"))->x(), width - n);
        // The two sets of rays take turns, the first on odd frames and the second on even ones,
        // frame 0 included.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("IndicatorRays1"))->isVisible(), n % 2 == 1);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("IndicatorRays2"))->isVisible(), n % 2 == 0);
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("IndicatorSun"))->isVisible());
    }
    // Stop brings back the resting picture, sun and second rays, although no run was started here.
    TFMainProbe::RunLoop(w).Stop();
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("IndicatorSun"))->isVisible() &&
            w.findChild<QLabel*>(QStringLiteral("IndicatorRays2"))->isVisible() &&
            !w.findChild<QLabel*>(QStringLiteral("IndicatorCloud"))->isVisible());
}

// Samples the pixels where an error of one would show, at the default cell size, the smallest with
// a single pixel, and a large one.
void TFMainTest::renderedPixelsFollowGeometry() {
    for (int size : {6, 1, 16}) {
        TFMain w;
        // Set before show(), so the first layout already uses this cell size.
        TFMainProbe::Appearance(w).AnimalSize = size;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Live(w, {{2, 1}});
        // A cell plus its one-pixel grid line. The image takes in four columns, three rows and the
        // closing line: 29 x 22 pixels at size 6.
        const int pitch = size + 1;
        const QImage img = Shot(w, QRect(0, 0, 4 * pitch + 1, 3 * pitch + 1));
        const QRgb area = Rgb(TFMainProbe::Appearance(w).AreaColor);
        // The grid is combined with the background by XOR, so a line is AreaColor ^ GridColor.
        // Where two lines cross, the second XOR cancels the first and AreaColor comes back.
        const QRgb line =
            Rgb(TFMainProbe::Appearance(w).AreaColor ^ TFMainProbe::Appearance(w).GridColor);
        QCOMPARE(img.pixel(0, 0), area);  // crossing: XORed twice
        QCOMPARE(img.pixel(pitch, pitch), area);
        QCOMPARE(img.pixel(1, 0), line);              // horizontal line
        QCOMPARE(img.pixel(pitch, 1), line);          // vertical line
        QCOMPARE(img.pixel(1, 1), area);              // empty cell
        // Column 2, row 1 at size 6 starts at 2 * 7 + 1 = 15 and 1 * 7 + 1 = 8. Its last pixel is
        // 20,13, and x = 21 is already the next grid line.
        const QPoint cell = CellToPixel(2, 1, size);  // the Animal, in AnimalColor
        QCOMPARE(img.pixel(cell), Rgb(TFMainProbe::Appearance(w).AnimalColor));
        QCOMPARE(img.pixel(cell + QPoint(size - 1, size - 1)),
                 Rgb(TFMainProbe::Appearance(w).AnimalColor));
        QCOMPARE(img.pixel(cell + QPoint(size, 0)), line);  // the cell never covers its grid line
    }
}

// Switching the grid off and on again must restore the picture exactly, living cells included.
void TFMainTest::gridToggleTwiceIsBitExact() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Live(w, {{5, 5}, {6, 5}, {7, 5}});
    const QImage before = Shot(w, w.findChild<TAreaWidget*>(QStringLiteral("Area"))->rect());
    // The first switch calls the handler directly and the second goes through the action, so both
    // ways in must change the same state.
    TFMainProbe::miGridClick(w);
    QVERIFY(!TFMainProbe::GridShown(w));
    const QImage off = Shot(w, w.findChild<TAreaWidget*>(QStringLiteral("Area"))->rect());
    // Pixel 1,0 lies on the top grid line, clear of a crossing, so it shows plain AreaColor only
    // when the grid is gone.
    QCOMPARE(off.pixel(1, 0), Rgb(TFMainProbe::Appearance(w).AreaColor));
    TFMainProbe::Action(w, TCommand::Grid)
        ->trigger();  // the tool button and the menu item share this action
    QVERIFY(TFMainProbe::GridShown(w));
    QCOMPARE(Shot(w, w.findChild<TAreaWidget*>(QStringLiteral("Area"))->rect()), before);
}

void TFMainTest::refreshResetsAges() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Live(w, {{5, 5}, {6, 5}, {5, 6}, {6, 6}});  // a block: ages every generation
    // Each cell of a block has three neighbours and nothing is born around it, so the block stays
    // put and each state rises by one per step: from 3 to 8 in five.
    for (int g = 0; g < 5; ++g) TFMainProbe::RunLoop(w).Next();
    QCOMPARE(TFMainProbe::Area(w).cells.State(5, 5), 8);
    const QPoint cell = CellToPixel(5, 5, TFMainProbe::Appearance(w).AnimalSize);
    QCOMPARE(Shot(w, w.findChild<TAreaWidget*>(QStringLiteral("Area"))->rect()).pixel(cell),
             Rgb(AgeColor(8, TFMainProbe::AgeStart(w), TFMainProbe::Appearance(w).AreaColor)));
    // A full repaint without reset shows the age colour even with ageing off.
    TFMainProbe::Appearance(w).ColorEach = false;
    // A relayout repaints from the stored states and leaves the ages alone, so the colour must
    // still be that of state 8.
    TFMainProbe::RelayoutArea(w);
    QCOMPARE(Shot(w, w.findChild<TAreaWidget*>(QStringLiteral("Area"))->rect()).pixel(cell),
             Rgb(AgeColor(8, TFMainProbe::AgeStart(w), TFMainProbe::Appearance(w).AreaColor)));
    // F5 does change the document: the ages go back to the first state, and the cell is drawn in
    // the plain AnimalColor.
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(TFMainProbe::Area(w).cells.State(5, 5), csAgeFirst);
    QCOMPARE(Shot(w, w.findChild<TAreaWidget*>(QStringLiteral("Area"))->rect()).pixel(cell),
             Rgb(TFMainProbe::Appearance(w).AnimalColor));
}

// Checks drawing far from the origin on an Area much larger than the window.
void TFMainTest::largeAreaScrolledViewport() {
    TFMain w;
    // The counts are set first, since SetAreaSize takes the Area alone and fits the storage to
    // them. All of this precedes show(), so the first layout has the large size: 1024 * 17 + 1 =
    // 17409.
    TFMainProbe::Area(w).ColCount = TFMainProbe::Area(w).RowCount = 1024;
    SetAreaSize(TFMainProbe::Area(w));
    TFMainProbe::Appearance(w).AnimalSize = 16;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->size(), QSize(17409, 17409));
    Live(w, {{700, 900}});
    // Scrolls to 700 * 17 - 20 = 11880. The cell starts at 11901, so it comes to lie 21 pixels
    // inside the viewport's left edge; the vertical bar does the same for row 900.
    w.findChild<QScrollArea*>(QStringLiteral("AreaScrollBox"))
        ->horizontalScrollBar()
        ->setValue(700 * 17 - 20);
    w.findChild<QScrollArea*>(QStringLiteral("AreaScrollBox"))
        ->verticalScrollBar()
        ->setValue(900 * 17 - 20);
    const QPoint cell = CellToPixel(700, 900, 16);
    // Starts one pixel up and left of the cell, on a grid crossing. Within the image the cell
    // covers 1 to 16, and 17,17 is the crossing after it.
    const QImage img = Shot(w, QRect(cell - QPoint(1, 1), QSize(19, 19)));
    QCOMPARE(img.pixel(0, 0), Rgb(TFMainProbe::Appearance(w).AreaColor));  // crossing
    QCOMPARE(img.pixel(1, 0),
             Rgb(TFMainProbe::Appearance(w).AreaColor ^ TFMainProbe::Appearance(w).GridColor));
    QCOMPARE(img.pixel(1, 1), Rgb(TFMainProbe::Appearance(w).AnimalColor));
    QCOMPARE(img.pixel(17, 17), Rgb(TFMainProbe::Appearance(w).AreaColor));  // the next crossing
}

// Closing the window must end the run, so that Run returns instead of going on behind a hidden
// window.
void TFMainTest::closingDuringRunEndsCleanly() {
    auto* w = new TFMain;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    Live(*w, {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
    // The close arrives while Run is still on the stack. If the window asks about unsaved changes,
    // saveChanges in main answers Discard, so the close is not held up.
    QTimer::singleShot(100, w, &QWidget::close);
    TFMainProbe::RunLoop(*w).Run();
    QVERIFY(!TFMainProbe::RunLoop(*w).Running());
    QVERIFY(!w->isVisible());
    // The window and its run loop are still read after closing, so closing must only hide the
    // window; it is deleted here, once Run has returned.
    delete w;
}

// An exception thrown in a timer callback must end in a message box, after which events go on
// being handled. The box shows a general sentence and not the exception's own text.
void TFMainTest::errorReportKeepsProgramGoing() {
    QObject thrower;
    vorb::testing::TAnswer box;
    box.Arm();
    QTimer::singleShot(0, &thrower, [] { throw std::runtime_error("disk on fire"); });
    // Runs the event loop in which the callback throws and the box is shown and answered; getting
    // past this call shows that the exception did not escape.
    QTest::qWait(200);
    QVERIFY(box.Seen);
    QCOMPARE(box.BoxText,
             QStringLiteral("The command could not be completed because of an unexpected error."));
    QCOMPARE(box.BoxIcon, QMessageBox::Critical);
}

// The error report test depends on TVorbApplication, as Qt itself does not turn an exception from
// a callback into a box. saveChanges needs the application object, so it is created second and
// destroyed first.
int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    TFMainTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TFMainTest.moc"

// SPDX-License-Identifier: MIT
// A long sequence of random user commands through the real handlers, with a
// fixed seed; after each command the Area's counts, its storage, Number and
// the view must agree.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <array>
#include <random>

#include "AreaGeometry.h"
#include "Colors.h"
#include "DialogAnswer.h"
#include "DialogProbe.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;

namespace {

// Compares the document, its cell storage, the Area widget and the Number label, and returns the
// first mismatch as text, or an empty string when all agree. Sizes are compared first, because the
// pixel loop at the end relies on the picture having the size that the cell counts give.
QString Agreement(TFMain& w) {
    const TAnimals& cells = TFMainProbe::Area(w).cells;
    if (cells.ColCount() != TFMainProbe::Area(w).ColCount ||
        cells.RowCount() != TFMainProbe::Area(w).RowCount)
        return QStringLiteral("storage %1x%2 vs counts %3x%4")
            .arg(cells.ColCount())
            .arg(cells.RowCount())
            .arg(TFMainProbe::Area(w).ColCount)
            .arg(TFMainProbe::Area(w).RowCount);
    // Number is kept beside the cells, not derived on reading, so a handler that changes cells
    // without updating it shows up here.
    if (TFMainProbe::Area(w).Number != CountAnimals(cells))
        return QStringLiteral("Number %1 vs %2")
            .arg(TFMainProbe::Area(w).Number)
            .arg(CountAnimals(cells));
    // The expected size follows from the cells and the cell size: 65 x 35 at size 6 gives 65 * 7 +
    // 1 = 456 by 35 * 7 + 1 = 246. Both the widget and its picture must have it.
    const QSize image =
        AreaImageSize(cells.ColCount(), cells.RowCount(), TFMainProbe::Appearance(w).AnimalSize);
    if (w.findChild<TAreaWidget*>(QStringLiteral("Area"))->size() != image ||
        w.findChild<TAreaWidget*>(QStringLiteral("Area"))->Picture().Size() != image)
        return QStringLiteral("view %1x%2")
            .arg(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->width())
            .arg(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->height());
    // While a floating region is shown the label may differ from the document's Number, so the
    // comparison counts only without one.
    if (w.findChild<QLabel*>(QStringLiteral("Number"))->text() !=
            QString::number(TFMainProbe::Area(w).Number) &&
        !TFMainProbe::Editor(w).FloatingShown())
        return QStringLiteral("panel 4 %1 vs %2")
            .arg(w.findChild<QLabel*>(QStringLiteral("Number"))->text())
            .arg(TFMainProbe::Area(w).Number);
    // Every cell shows the empty colour exactly when it holds no Animal.
    for (int c = 0; c < cells.ColCount(); ++c) {
        for (int r = 0; r < cells.RowCount(); ++r) {
            // The cell's own top left pixel, just inside the grid lines, so the grid does not
            // affect the colour read.
            const QPoint p = CellToPixel(c, r, TFMainProbe::Appearance(w).AnimalSize);
            const bool empty = w.findChild<TAreaWidget*>(QStringLiteral("Area"))
                                   ->Picture()
                                   .PixelAt(p.x(), p.y()) == TFMainProbe::Appearance(w).AreaColor;
            const std::uint8_t s = cells.State(c, r);
            // empty and IsAlive must be opposites, so equal values are the fault: a living cell in
            // the area colour, or a dead one in another colour. States 1 and 2 are left out of the
            // check. An Animal drawn in exactly AreaColor would read as empty.
            if (s != 1 && s != 2 && empty == IsAlive(s))
                return QStringLiteral("cell %1,%2 state %3 shown %4")
                    .arg(c)
                    .arg(r)
                    .arg(s)
                    .arg(empty ? "empty" : "alive");
        }
    }
    return {};
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void randomCommandsKeepTheDocumentAndViewInAgreement();
};

void SoakTest::randomCommandsKeepTheDocumentAndViewInAgreement() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Presses OK on whatever box a command opens (the dying population).
    vorb::testing::TAnswer boxes;
    // Many of the commands can end with a dead Area, so one answer is not enough for the whole
    // sequence.
    boxes.Repeat = true;
    boxes.Arm();
    // Demo insertions draw on their own seed, apart from rng below, so it has to be fixed as well.
    TFMainProbe::RunLoop(w).SetDemoSeed([] { return 1234u; });
    std::mt19937 rng(20261222);
    // A number from 0 to n - 1; n must be above 0.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto anyPixel = [&] {
        // Reaches 10 pixels past each edge, so handlers also get points off the Area: at a width
        // of 456, x runs from -10 to 465. The size is read on each call because Properties changes
        // it along the way.
        return QPoint(pick(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->width() + 20) - 10,
                      pick(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->height() + 20) - 10);
    };
    const int commands = 1500;
    for (int i = 0; i < commands; ++i) {
        const int command = pick(14);
        // Fourteen equally likely numbers; drawing and Next own two each, so each comes up about
        // twice as often as the others.
        switch (command) {
            case 0:
            case 1: {  // draw or erase a short drag
                // One drag in three erases; the flag goes into the shift state of the press, the
                // moves and the release alike.
                const bool erase = pick(3) == 0;
                const TShiftState shift{false, erase, false, true, false, false};
                const QPoint a = anyPixel();
                // The pointer first arrives with nothing held and then presses at the same point,
                // as a real mouse would.
                TFMainProbe::Editor(w).AreaMove(TShiftState{}, a.x(), a.y());
                TFMainProbe::Editor(w).AreaPress(TMouseButton::Left, shift, a.x(), a.y());
                for (int k = 0; k < 5; ++k) {
                    const QPoint b = anyPixel();
                    TFMainProbe::Editor(w).AreaMove(shift, b.x(), b.y());
                }
                TFMainProbe::Editor(w).AreaClick();
                // The release comes after the click and reports 0, 0 instead of the last point of
                // the drag.
                TFMainProbe::Editor(w).AreaRelease(TMouseButton::Left, shift, 0, 0);
                TFMainProbe::Editor(w).KeyReleased();
                break;
            }
            case 2: {  // select a rectangle
                TFMainProbe::Editor(w).ChooseSelect();
                // The corners are independent, so the rectangle may be dragged in any direction,
                // shrink to a point or start off the Area.
                const QPoint a = anyPixel(), b = anyPixel();
                TFMainProbe::Editor(w).AreaPress(TMouseButton::Left, kLeftHeld, a.x(), a.y());
                TFMainProbe::Editor(w).AreaMove(kLeftHeld, b.x(), b.y());
                TFMainProbe::Editor(w).AreaRelease(TMouseButton::Left, kLeftHeld, b.x(), b.y());
                break;
            }
            case 3:  // cut, copy or delete, when they are enabled
                // Copy's enabled state gates all three commands; one is then picked from an array
                // of member pointers. The handlers are called directly, so this check takes the
                // place of the disabled action.
                if (TFMainProbe::Action(w, TCommand::Copy)->isEnabled())
                    (TFMainProbe::Editor(w).*std::array{&TAreaEditor::Cut, &TAreaEditor::Copy,
                                                        &TAreaEditor::Delete}[pick(3)])();
                break;
            case 4:
                if (TFMainProbe::Action(w, TCommand::Paste)->isEnabled())
                    TFMainProbe::Editor(w).Paste();
                break;
            case 5:  // drag a floating region anywhere, also off the Area
                if (TFMainProbe::Editor(w).FloatingShown()) {
                    const QPoint a = anyPixel();
                    // The arguments are the point relative to the image's present corner: an image
                    // at 50,40 and a point at 60,30 give 10,-10.
                    TFMainProbe::Editor(w).MoveRegionTo(
                        a.x() - TFMainProbe::Editor(w).FloatingImage()->x(),
                        a.y() - TFMainProbe::Editor(w).FloatingImage()->y());
                }
                break;
            case 6:  // drop it
                // Sent whether or not a region is floating; without one it is an ordinary left
                // press at the corner.
                TFMainProbe::Editor(w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
                break;
            case 7:
            case 8:
                TFMainProbe::RunLoop(w).Next();
                break;
            case 9:  // a short run
                // Scheduled before Run, which does not return until the run ends. If the
                // population dies sooner, this Stop can arrive after that run is over.
                QTimer::singleShot(3, &w, [&w] { TFMainProbe::RunLoop(w).Stop(); });
                TFMainProbe::RunLoop(w).Run();
                break;
            case 10:
                // One in four of these, so about 27 of the 1500 commands; more would keep emptying
                // the Area. The question about unsaved edits is answered by saveChanges in main.
                if (pick(4) == 0) TFMainProbe::Files(w).New();
                break;
            case 11: {  // Properties: a new size and cell size, through OK
                const int cols = 1 + pick(90), rows = 1 + pick(60), size = 1 + pick(16);
                // trigger() below returns only when the dialog closes, so the zero timer is set
                // first and fires inside the dialog's own event loop. Sizes run up to 90 x 60
                // cells of 16 pixels, a view of 1531 x 1021.
                QTimer::singleShot(0, [&w, cols, rows, size] {
                    TFPropProbe::seColCount(TFMainProbe::FProp(w))->SetValue(cols);
                    TFPropProbe::seRowCount(TFMainProbe::FProp(w))->SetValue(rows);
                    TFPropProbe::seSize(TFMainProbe::FProp(w))->SetValue(size);
                    TFPropProbe::bbOK(TFMainProbe::FProp(w))->click();
                });
                TFMainProbe::Action(w, TCommand::Properties)->trigger();
                break;
            }
            case 12:
                (pick(2) ? TFMainProbe::Action(w, TCommand::Russian)
                         : TFMainProbe::Action(w, TCommand::English))
                    ->trigger();
                break;
            case 13:
                TFMainProbe::Action(w, TCommand::Demo)->trigger();
                break;
        }
        const QString fault = Agreement(w);
        // The test ends at the first fault, so the message names the command after which the parts
        // first disagreed.
        QVERIFY2(
            fault.isEmpty(),
            qPrintable(QStringLiteral("after command %1 (%2): %3").arg(i).arg(command).arg(fault)));
    }
}

// saveChanges installs its event filter on the application, so it is created after app and, being
// destroyed in reverse order, removes the filter while app still exists.
int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    SoakTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SoakTest.moc"

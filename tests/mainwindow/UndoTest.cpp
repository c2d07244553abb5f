// SPDX-License-Identifier: MIT
// Undo and Redo in the main window, each kind of step made by the real
// handlers and taken back by the Undo command.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "AreaGeometry.h"
#include "DialogAnswer.h"
#include "DialogProbe.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;

namespace {

// The added (3, 3) moves the point off the cell's origin. The size 6 is fixed here and not read
// from the window, so presses land in the named cells as long as the window draws its Area at that
// size.
QPoint At(int c, int r) {
    return CellToPixel(c, r, 6) + QPoint(3, 3);
}

// Everything Undo restores, and the Area as drawn.
struct TState {
    TAnimals Cells;
    std::int32_t ColCount, RowCount;
    std::uint8_t Model;
    std::int32_t Generation, Number;
    QString Generations, Animals;  // the status read-outs
    // Kept out of SameDocument and compared on its own, since a step may show in the picture, in
    // the document or in both.
    QImage Picture;
    // Reads the labels and the Area widget by object name without a null check, so renaming one of
    // them in the window crashes here instead of failing a comparison.
    explicit TState(TFMain& w)
        : Cells(TFMainProbe::Area(w).cells),
          ColCount(TFMainProbe::Area(w).ColCount),
          RowCount(TFMainProbe::Area(w).RowCount),
          Model(TFMainProbe::Area(w).Model),
          Generation(TFMainProbe::Area(w).Generation),
          Number(TFMainProbe::Area(w).Number),
          Generations(w.findChild<QLabel*>(QStringLiteral("Generation"))->text()),
          Animals(w.findChild<QLabel*>(QStringLiteral("Number"))->text()) {
        TAreaWidget* area = w.findChild<TAreaWidget*>(QStringLiteral("Area"));
        Picture = area->Picture().Compose(area->Picture().Rect());
    }
    // The two status texts count as part of the document, so an Undo that restores the Area but
    // leaves an old Generation or Number on screen fails the comparison too.
    bool SameDocument(const TState& o) const {
        return Cells == o.Cells && ColCount == o.ColCount && RowCount == o.RowCount &&
               Model == o.Model && Generation == o.Generation && Number == o.Number &&
               Generations == o.Generations && Animals == o.Animals;
    }
};

// Counts the Area panel's hidings: each relayout hides it once.
struct THideCounter : QObject {
    int Hides = 0;
    // Returning false lets the event go on to the Area, so counting does not change what the
    // relayout does.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) ++Hides;
        return false;
    }
};

// The start shared by most tests: a shown window with a known population and an empty history,
// plus helpers that drive it through mouse, actions and dialogs.
struct TWindow {
    TFMain w;
    TWindow() {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        // A glider, a still block, aged Animals and a cell of code 2 from a file.
        for (auto [c, r] : {std::pair{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}})
            TFMainProbe::Area(w).cells.SetCell(c, r, {3, 3});
        for (auto [c, r] : {std::pair{20, 10}, {21, 10}, {20, 11}, {21, 11}})
            TFMainProbe::Area(w).cells.SetCell(c, r, {40, 40});
        TFMainProbe::Area(w).cells.SetCell(30, 20, {csBorn, csEmpty});
        // The cells above were set directly, so the count, the layout and the read-outs are
        // brought into line by hand before anything is compared.
        TFMainProbe::Area(w).Number = CountAnimals(TFMainProbe::Area(w).cells);
        // A start other than zero makes a Generation that is reset instead of restored show up in
        // SameDocument.
        TFMainProbe::Area(w).Generation = 7;
        TFMainProbe::RelayoutArea(w);
        TFMainProbe::ShowCounters(w);
        // Must come last: the history then starts from the Area as it stands now, and the tests
        // begin with Undo and Redo disabled.
        TFMainProbe::Undo(w).Steps().Reset();
    }
    QWidget* area() { return w.findChild<TAreaWidget*>(QStringLiteral("Area")); }
    // The pointer goes to the start, presses, passes through the midpoint and releases at the end,
    // so the handlers see a movement with the button down and not one jump.
    void drag(QWidget* on, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(on, from);
        QTest::mousePress(on, button, {}, from);
        QTest::mouseMove(on, from);
        QTest::mouseMove(on, (from + to) / 2);
        QTest::mouseMove(on, to);
        QTest::mouseRelease(on, button, {}, to);
    }
    void click(QPoint p) {
        QTest::mouseMove(area(), p);
        QTest::mouseClick(area(), Qt::LeftButton, {}, p);
    }
    // The Select command comes first, because the same drag without it draws a stroke, as the
    // "stroke" row does.
    void select(int c0, int r0, int c1, int r1) {
        TFMainProbe::Action(w, TCommand::Select)->trigger();
        drag(area(), At(c0, r0), At(c1, r1));
    }
    QAction* undo() { return TFMainProbe::Action(w, TCommand::Undo); }
    QAction* redo() { return TFMainProbe::Action(w, TCommand::Redo); }
    // Answers the next Properties dialog with set, then OK.
    void properties(const std::function<void(TFProp&)>& set) {
        TFProp* prop = TFMainProbe::FProp(w);
        // Queued before the command is triggered: the trigger does not return until the dialog
        // closes, so the answer has to run from the dialog's own event loop. The zero timer fires
        // there, fills in the fields and presses OK.
        QTimer::singleShot(0, prop, [prop, set] {
            set(*prop);
            TFPropProbe::bbOK(prop)->click();
        });
        TFMainProbe::Action(w, TCommand::Properties)->trigger();
    }
    // Runs until stop() (from the run's own event handling) after ms.
    void runFor(int ms, std::function<void()> stop = {}) {
        // The timer is set before Run, which keeps control until the run ends. A stop function
        // passed in replaces the default, so it has to end the run itself, directly or through a
        // command that does.
        QTimer::singleShot(ms, &w,
                           [this, stop] { stop ? stop() : TFMainProbe::RunLoop(w).Stop(); });
        TFMainProbe::RunLoop(w).Run();
    }
    // Runs until the run has made at least `steps` generations (a loaded
    // machine may make none within a fixed time), then calls stop.
    void runForSteps(int steps, std::function<void()> stop) {
        // Counted from the present Generation, so after the constructor's 7 a call with 3 steps
        // waits for Generation 10.
        const int until = TFMainProbe::Area(w).Generation + steps;
        auto* poll = new QTimer(&w);
        QObject::connect(poll, &QTimer::timeout, &w, [this, poll, until, stop] {
            if (TFMainProbe::Area(w).Generation < until) return;
            // Stopped before stop() is called, since that may handle events of its own and a
            // further timeout would call it a second time. Deletion is deferred because this code
            // runs inside the timer's own signal.
            poll->stop();
            poll->deleteLater();
            stop();
        });
        // Started before Run for the same reason as in runFor: the next line does not return until
        // something handled inside the run stops it.
        poll->start(5);
        TFMainProbe::RunLoop(w).Run();
    }
};

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT
private slots:
    void eachStepUndoneAndRedone_data();
    void eachStepUndoneAndRedone();
    void commandsEnabledOnlyWithSomethingToDoAndNotWhileRunning();
    void modifiedAfterUndoToTheSavedState();
    void openClearsTheHistoryAndAFailedOpenKeepsIt();
    void commandStoppingARunIsAStepOfItsOwn();
    void undoTakesBackAPasteNotYetDropped();
    void shortcuts();
    void unavailableOnAnAreaTooLargeForTheHistory();
};

using TAct = std::function<void(TWindow&)>;
// Lets Qt Test store a TAct in a data column and fetch it again. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(TAct)

void UndoTest::eachStepUndoneAndRedone_data() {
    QTest::addColumn<TAct>("act");
    // Whether undoing the step must lay the Area out again, which THideCounter sees as a hiding.
    // The size change is the one row that expects it.
    QTest::addColumn<bool>("resized");
    QTest::addColumn<TAct>("setup");  // a start of its own, when not empty
    QTest::newRow("stroke") << TAct([](TWindow& t) { t.drag(t.area(), At(5, 5), At(12, 8)); })
                            << false << TAct();
    QTest::newRow("right-button erase stroke") << TAct([](TWindow& t) {
        // With the popup menu off, a right-button drag erases. The path from (19, 10) to (22, 11)
        // crosses the still block at columns 20 and 21, so there is something to erase.
        TFMainProbe::PopupOn(t.w) = false;
        t.drag(t.area(), At(19, 10), At(22, 11), Qt::RightButton);
    }) << false << TAct();
    QTest::newRow("cut") << TAct([](TWindow& t) {
        // Starts at the glider's corner and ends in the upper row of the still block, so the cut
        // takes Animals of both and leaves the block's lower row.
        t.select(1, 1, 21, 10);
        TFMainProbe::Editor(t.w).Cut();
    }) << false << TAct();
    QTest::newRow("delete") << TAct([](TWindow& t) {
        t.select(0, 0, 3, 3);
        TFMainProbe::Editor(t.w).Delete();
    }) << false << TAct();
    // The pasted copy floats until it is dropped, so the region is first moved away from its
    // source and then dropped by a press elsewhere. MoveRegionTo takes pixels, hence the
    // coordinates from At.
    QTest::newRow("drop") << TAct([](TWindow& t) {
        t.select(0, 0, 4, 4);
        TFMainProbe::Editor(t.w).Copy();
        TFMainProbe::Editor(t.w).Paste();
        TFMainProbe::Editor(t.w).MoveRegionTo(At(40, 15).x(), At(40, 15).y());
        t.click(At(2, 30));  // a press on the Area drops it
        QVERIFY(!TFMainProbe::Editor(t.w).FloatingShown());
    }) << false << TAct();
    QTest::newRow("insert drop") << TAct([](TWindow& t) {
        TFInsert* insert = TFMainProbe::FInsert(t.w);
        // Queued before the Insert command for the same reason as in properties: the dialog holds
        // control until it is answered.
        QTimer::singleShot(0, insert, [insert] {
            TFInsertProbe::cbObject(insert)->setCurrentIndex(2);
            TFInsertProbe::bbInsert(insert)->click();
        });
        TFMainProbe::Action(t.w, TCommand::Insert)->trigger();
        QVERIFY(TFMainProbe::Editor(t.w).FloatingShown());
        // Next drops it first; the drop and the generation are one step.
        TFMainProbe::RunLoop(t.w).Next();
    }) << false << TAct();
    QTest::newRow("new") << TAct([](TWindow& t) { TFMainProbe::Files(t.w).New(); }) << false
                         << TAct();
    // The Area becomes narrower and taller at once. The cell set at column 30 does not fit into 22
    // columns, so Undo has to bring back lost cells as well as the old size.
    QTest::newRow("properties size") << TAct([](TWindow& t) {
        t.properties([](TFProp& p) {
            TFPropProbe::seColCount(p)->SetValue(22);
            TFPropProbe::seRowCount(p)->SetValue(50);
        });
        // Makes sure the dialog's value reached the Area, so a dialog that was not answered is
        // reported here and not as a failed Undo.
        QCOMPARE(TFMainProbe::Area(t.w).ColCount, 22);
    }) << true << TAct();
    QTest::newRow("properties model") << TAct([](TWindow& t) {
        t.properties([](TFProp& p) { TFPropProbe::rgModel(p)->Button(amIsland)->click(); });
        QCOMPARE(TFMainProbe::Area(t.w).Model, std::uint8_t{amIsland});
    }) << false << TAct();
    // The still block's ages of 40 give Refresh something to reset; on a population without ages
    // the step might change nothing.
    QTest::newRow("refresh") << TAct([](TWindow& t) {
        TFMainProbe::Action(t.w, TCommand::Refresh)->trigger();
    }) << false << TAct();
    QTest::newRow("next") << TAct([](TWindow& t) { TFMainProbe::RunLoop(t.w).Next(); }) << false
                          << TAct();
    QTest::newRow("run and stop") << TAct([](TWindow& t) {
        TFMainProbe::RunLoop(t.w).SetDelay(5);
        // However many generations fit into the time, they must form a single step, as the test
        // expects UndoCount to be 0 after one Undo.
        t.runFor(200);
        QVERIFY(TFMainProbe::Area(t.w).Generation > 1);
    }) << false << TAct();
    // Demo mode: the insertions belong to the Next or the run that made them.
    QTest::newRow("demo next") << TAct([](TWindow& t) {
        // A fixed seed in place of a varying one makes the insertions repeatable from one test run
        // to the next.
        TFMainProbe::RunLoop(t.w).SetDemoSeed([] { return 11u; });
        TFMainProbe::Action(t.w, TCommand::Demo)->setChecked(true);
        TFMainProbe::RunLoop(t.w).Next();  // the lone Animal dies, demo mode inserts
        QVERIFY(TFMainProbe::Area(t.w).Number > 1);
    }) << false << TAct([](TWindow& t) {
        // Replaces the constructor's population with one Animal, which cannot survive a
        // generation. Number, layout and read-outs are then set by hand and the history is reset
        // last, in the order the constructor uses.
        TFMainProbe::Area(t.w).cells.Fill();
        TFMainProbe::Area(t.w).cells.SetCell(9, 9, {3, 3});
        TFMainProbe::Area(t.w).Number = 1;
        TFMainProbe::RelayoutArea(t.w);
        TFMainProbe::ShowCounters(t.w);
        TFMainProbe::Undo(t.w).Steps().Reset();
    });
    QTest::newRow("demo run") << TAct([](TWindow& t) {
        TFMainProbe::RunLoop(t.w).SetDemoSeed([] { return 5u; });
        TFPropProbe::cbDemoObject(TFMainProbe::FProp(t.w))->setCurrentIndex(1);  // random walks
        TFMainProbe::Action(t.w, TCommand::Demo)->setChecked(true);
        TFMainProbe::RunLoop(t.w).SetDelay(2);
        t.runFor(400);
    }) << false << TAct();
}

// Takes a snapshot before and after the act, then expects one Undo to give the first and one Redo
// to give the second, in document and picture alike.
void UndoTest::eachStepUndoneAndRedone() {
    QFETCH(TAct, act);
    QFETCH(bool, resized);
    QFETCH(TAct, setup);
    TWindow t;
    // Runs before the first snapshot, so a row's own start is the state that Undo has to return
    // to.
    if (setup) setup(t);
    const TState before(t.w);
    QVERIFY(!t.undo()->isEnabled());
    act(t);
    // A QVERIFY that fails inside act leaves just the lambda, so the failure has to be asked for
    // here to end the test.
    if (QTest::currentTestFailed()) return;
    const TState after(t.w);
    // Guards against an empty test: if the act changed nothing, the comparisons after Undo would
    // pass without proving anything.
    QVERIFY(!after.SameDocument(before) || after.Picture != before.Picture);
    QVERIFY(t.undo()->isEnabled());

    THideCounter hides;
    // Installed after the act, so a relayout made by the step itself is not counted, and read
    // before Redo can add to it.
    t.area()->installEventFilter(&hides);
    t.undo()->trigger();
    const TState undone(t.w);
    QVERIFY(undone.SameDocument(before));
    QCOMPARE(undone.Picture, before.Picture);
    // Checks both ways: a size change must lay the Area out again, and the other steps must be
    // undone without hiding it.
    QCOMPARE(hides.Hides > 0, resized);
    QVERIFY(t.redo()->isEnabled());
    // One Undo has emptied the history, so the whole act was recorded as one step.
    QCOMPARE(TFMainProbe::Undo(t.w).Steps().History().UndoCount(), 0u);

    t.redo()->trigger();
    const TState redone(t.w);
    QVERIFY(redone.SameDocument(after));
    QCOMPARE(redone.Picture, after.Picture);
    QVERIFY(!t.redo()->isEnabled());
}

void UndoTest::commandsEnabledOnlyWithSomethingToDoAndNotWhileRunning() {
    TWindow t;
    QVERIFY(!t.undo()->isEnabled());
    QVERIFY(!t.redo()->isEnabled());
    // Gives Undo something to take back before the run starts, so finding it disabled later can be
    // put down to the run.
    TFMainProbe::RunLoop(t.w).Next();
    QVERIFY(t.undo()->isEnabled());
    // Both start as true, so the checks after the run fail as well if the callback was not
    // reached.
    bool undoDuring = true, redoDuring = true;
    TFMainProbe::RunLoop(t.w).SetDelay(5);
    t.runFor(150, [&] {
        undoDuring = t.undo()->isEnabled();
        redoDuring = t.redo()->isEnabled();
        t.undo()->trigger();  // does nothing during a run
        TFMainProbe::RunLoop(t.w).Stop();
    });
    QVERIFY(!undoDuring);
    QVERIFY(!redoDuring);
    QVERIFY(t.undo()->isEnabled());
    QCOMPARE(TFMainProbe::Undo(t.w).Steps().History().UndoCount(), 2u);  // Next, then the run
    // Takes back the run and then the Next, which empties the undo side and fills the redo side.
    t.undo()->trigger();
    t.undo()->trigger();
    QVERIFY(!t.undo()->isEnabled());
    QVERIFY(t.redo()->isEnabled());
    // A new edit leaves nothing to redo.
    TFMainProbe::RunLoop(t.w).Next();
    QVERIFY(!t.redo()->isEnabled());
}

void UndoTest::modifiedAfterUndoToTheSavedState() {
    QTemporaryDir dir;
    TWindow t;
    TFMainProbe::RunLoop(t.w).Next();
    QVERIFY(TFMainProbe::Document(t.w).Modified);
    vorb::testing::TAnswer answer(dir.filePath(QStringLiteral("saved.vorb")));
    // Armed before SaveDocument, since the file dialog holds control until it is answered.
    answer.Arm();
    QVERIFY(TFMainProbe::Files(t.w).SaveDocument(true));
    QVERIFY(!TFMainProbe::Document(t.w).Modified);

    // The history now has three states: the start, the saved one after Next, and this stroke. The
    // next steps walk back to the saved state, on to the start and forward to the saved state
    // again.
    t.drag(t.area(), At(40, 5), At(45, 5));
    QVERIFY(TFMainProbe::Document(t.w).Modified);
    t.undo()->trigger();
    QVERIFY(!TFMainProbe::Document(t.w).Modified);  // back to what was saved
    // The start differs from the file, which holds the state after Next, so going back past the
    // save marks the document modified again.
    t.undo()->trigger();
    QVERIFY(TFMainProbe::Document(t.w).Modified);  // before the save's state
    t.redo()->trigger();
    QVERIFY(!TFMainProbe::Document(t.w).Modified);
    // A model change is not written to the file: undoing it stays unmodified.
    t.properties([](TFProp& p) { TFPropProbe::rgModel(p)->Button(amHorzClosed)->click(); });
    t.undo()->trigger();
    QVERIFY(!TFMainProbe::Document(t.w).Modified);

    // Refresh marks nothing itself, but its reset ages differ from the file.
    TFMainProbe::Action(t.w, TCommand::Refresh)->trigger();
    QVERIFY(TFMainProbe::Document(t.w).Modified);
    t.undo()->trigger();
    QVERIFY(!TFMainProbe::Document(t.w).Modified);

    // New leaves an unmodified document; undoing it brings back a modified one.
    TFMainProbe::Files(t.w).New();
    QVERIFY(!TFMainProbe::Document(t.w).Modified);
    t.undo()->trigger();
    QVERIFY(TFMainProbe::Document(t.w).Modified);
    t.redo()->trigger();
    QVERIFY(!TFMainProbe::Document(t.w).Modified);
}

void UndoTest::openClearsTheHistoryAndAFailedOpenKeepsIt() {
    QTemporaryDir dir;
    TWindow t;
    const QString file = dir.filePath(QStringLiteral("a.vorb"));
    vorb::testing::TAnswer save(file);
    save.Arm();
    // Saved before Next, so a valid file is at hand for the last part and the history afterwards
    // holds one step.
    QVERIFY(TFMainProbe::Files(t.w).SaveDocument(true));
    TFMainProbe::RunLoop(t.w).Next();
    QVERIFY(t.undo()->isEnabled());

    const QString broken = dir.filePath(QStringLiteral("broken.vorb"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a population");
    f.close();
    vorb::testing::TAnswer error;
    error.Arm();
    t.w.OpenFile(broken);
    // Shows that the error message did appear, so the file was refused and not quietly loaded.
    QVERIFY(error.Seen);
    QVERIFY(t.undo()->isEnabled());
    QCOMPARE(TFMainProbe::Undo(t.w).Steps().History().UndoCount(), 1u);

    // A successful open drops the step that the failed one left in place, on the redo side too.
    t.w.OpenFile(file);
    QVERIFY(!t.undo()->isEnabled());
    QVERIFY(!t.redo()->isEnabled());
    QVERIFY(!TFMainProbe::Document(t.w).Modified);
}

void UndoTest::commandStoppingARunIsAStepOfItsOwn() {
    TWindow t;
    const TState before(t.w);
    TFMainProbe::RunLoop(t.w).SetDelay(5);
    // Optional because TState cannot be made without a window and the snapshot is taken later,
    // inside the callback.
    std::optional<TState> atStop;
    // New may end the run inside a generation, which then finds no Animals.
    vorb::testing::TAnswer noAnimals;
    noAnimals.Repeat = true;
    noAnimals.Arm();
    t.runForSteps(3, [&] {
        // Taken while the run is still on, right before New. One Undo must lead back to exactly
        // this state, so the run may not add a generation between the snapshot and its end.
        atStop.emplace(t.w);
        TFMainProbe::Files(t.w).New();  // stops the run first
    });
    QVERIFY(atStop);
    QCOMPARE(TFMainProbe::Area(t.w).Number, 0);
    // One step for the run and one for New: the first Undo brings back the population at the stop,
    // the second the one before the run.
    QCOMPARE(TFMainProbe::Undo(t.w).Steps().History().UndoCount(), 2u);
    t.undo()->trigger();
    QVERIFY(TState(t.w).SameDocument(*atStop));
    t.undo()->trigger();
    QVERIFY(TState(t.w).SameDocument(before));
    QVERIFY(!t.undo()->isEnabled());
}

void UndoTest::undoTakesBackAPasteNotYetDropped() {
    TWindow t;
    t.select(0, 0, 4, 4);
    TFMainProbe::Editor(t.w).Copy();
    QVERIFY(!t.undo()->isEnabled());  // Copy changes nothing
    const TState before(t.w);
    TFMainProbe::Editor(t.w).Paste();
    QVERIFY(TFMainProbe::Editor(t.w).FloatingShown());
    // The floating region alone enables Undo here, as the Copy before it recorded no step.
    QVERIFY(t.undo()->isEnabled());
    t.undo()->trigger();
    QVERIFY(!TFMainProbe::Editor(t.w).FloatingShown());
    QVERIFY(TState(t.w).SameDocument(before));
    QVERIFY(!TFMainProbe::Document(t.w).Modified);
    // Taking the region away used up no recorded step and left none behind.
    QVERIFY(!t.undo()->isEnabled());
    QVERIFY(TFMainProbe::Action(t.w, TCommand::Paste)->isEnabled());  // the buffer is kept
}

void UndoTest::shortcuts() {
    TWindow t;
    QVERIFY(t.undo()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QVERIFY(t.redo()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QVERIFY(t.redo()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    const TState before(t.w);
    TFMainProbe::RunLoop(t.w).Next();
    const TState after(t.w);
    // Action shortcuts answer to key presses in the active window, so it is activated before the
    // keys are sent.
    t.w.activateWindow();
    QTest::keyClick(&t.w, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(TState(t.w).SameDocument(before));
    QTest::keyClick(&t.w, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(TState(t.w).SameDocument(after));
    // Undoes once more so that the second Redo shortcut, Ctrl+Shift+Z, is tried as well as Ctrl+Y.
    QTest::keyClick(&t.w, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&t.w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(TState(t.w).SameDocument(after));
}

// Where one step of the Area outgrows the history, Undo and Redo stay
// disabled and their hints say why, in the interface language; the change
// still counts as unsaved.
void UndoTest::unavailableOnAnAreaTooLargeForTheHistory() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Kept for the end of the test, where the normal hint has to come back word for word.
    const QString hint = TFMainProbe::Action(w, TCommand::Undo)->statusTip();
    TFMainProbe::Undo(w).Steps().History() = TUndoHistory(1024);  // less than the 65 x 35 baseline
    // The new history takes in the Area at this call; as the Area does not fit into 1024 bytes,
    // Undo becomes unavailable.
    TFMainProbe::Undo(w).Steps().Reset();
    QTest::mouseClick(w.findChild<TAreaWidget*>(QStringLiteral("Area")), Qt::LeftButton, {},
                      At(2, 2));
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
    QVERIFY(TFMainProbe::Document(w).Modified);
    for (QAction* item :
         {TFMainProbe::Action(w, TCommand::Undo), TFMainProbe::Action(w, TCommand::Redo)}) {
        QVERIFY(!item->isEnabled());
        QCOMPARE(item->statusTip(),
                 QStringLiteral("The changes of an Area this large cannot be undone."));
    }
    // No edit is made in between, so the hint has to be translated by the language change itself.
    TFMainProbe::Action(w, TCommand::Russian)->trigger();
    QCOMPARE(TFMainProbe::Action(w, TCommand::Undo)->statusTip(),
             QStringLiteral("Изменения столь большого Ареала отменить нельзя."));
    TFMainProbe::Action(w, TCommand::English)->trigger();
    // A history that holds the Area's steps gives the hint back.
    TFMainProbe::Undo(w).Steps().History() = TUndoHistory();
    TFMainProbe::Undo(w).Steps().Reset();
    QCOMPARE(TFMainProbe::Action(w, TCommand::Undo)->statusTip(), hint);
}

// Written out in place of Qt Test's own main macro because the window needs TVorbApplication. The
// saveChanges object lives until qExec returns, so its answer stays available to all the tests.
int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    UndoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UndoTest.moc"

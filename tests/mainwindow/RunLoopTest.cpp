// SPDX-License-Identifier: MIT
// The run loop on its own: a document, an Area widget and hooks that record
// what the loop asks of the window.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "AreaGeometry.h"
#include "RunLoop.h"

using namespace vorb;

namespace {

// Fixture holding a run loop with everything it works on. The hooks stand in for the window: they
// write the loop's requests to log, inserted, moved and clicked, and answer its questions from
// demo, demoObject and demoPlace, so a test sets fields, calls the loop and compares the records.
// loop has to stay the last member, because members are initialised in declaration order and its
// initialiser passes on the others. The hooks capture this, so a TLoop must stay where it was
// built.
struct TLoop {
    TDocument document;
    TAppearance appearance;
    std::int32_t ageStart = 0;
    TAreaWidget area;
    std::vector<std::string> log;
    bool demo = false;
    int demoObject = 0;
    int demoPlace = 1;
    std::vector<int> inserted;
    std::vector<QPoint> moved, clicked;
    TRunLoop loop;

    // cells: living cells of a 65 x 35 Area.
    explicit TLoop(std::initializer_list<QPoint> cells)
        : loop(document, appearance, ageStart, area, Hooks()) {
        appearance.AnimalSize = 6;
        SetAreaSize(document.Area);
        // Writing states straight into the storage leaves Number alone, so it is counted
        // afterwards from the cells; a point listed twice counts once.
        for (const QPoint p : cells) document.Area.cells.SetState(p.x(), p.y(), 3);
        document.Area.Number = CountAnimals(document.Area.cells);
        // The widget gets the same columns, rows and cell size as the document: 65 x 35 at size 6
        // gives 456 x 246 pixels, the bounds the demo test checks points against.
        area.SetAreaSize(document.Area.cells.ColCount(), document.Area.cells.RowCount(),
                         appearance.AnimalSize);
    }

    // Designated initialisers have to follow the order in which THooks declares its members, so a
    // new hook goes in at its declared place.
    TRunLoop::THooks Hooks() {
        // Makes a hook that only logs its name. The pointer is kept, not the text, so pass string
        // literals, which outlive the fixture.
        auto note = [this](const char* what) { return [this, what] { log.emplace_back(what); }; };
        return {
            .undoStep =
                [this](const std::function<void()>& body) {
                    // body runs between the two entries, so whatever the loop logs while stepping
                    // lands between "undo opened" and "undo closed".
                    log.emplace_back("undo opened");
                    body();
                    log.emplace_back("undo closed");
                },
            .undoStop = note("undo stop"),
            .dropFloating = note("drop"),
            .beforeStep = note("before"),
            .afterStep = note("after"),
            .showCounters = note("counters"),
            .diedOut = note("died out"),
            .demoOn = [this] { return demo; },
            .demoObject = [this] { return demoObject; },
            .demoPlace = [this] { return demoPlace; },
            .objectCount = [] { return 10; },
            .insertObject = [this](int index) { inserted.push_back(index); },
            .moveRegionTo = [this](QPoint at) { moved.push_back(at); },
            .chooseEditTool = note("edit tool"),
            .clickAt = [this](QPoint at) { clicked.push_back(at); },
            .pressAtOrigin = note("press"),
        };
    }
};

using TLog = std::vector<std::string>;

// A blinker in the middle of the Area.
const std::initializer_list<QPoint> kBlinker = {{31, 17}, {32, 17}, {33, 17}};

}  // namespace

class RunLoopTest : public QObject {
    Q_OBJECT
private slots:
    void nextStepsBetweenTheWindowsHooks();
    void anAreaThatDiesOutStopsAndSaysSo();
    void runGoesOnUntilStop();
    void stopDuringTheDelayAbandonsTheStep();
    void demoInsertsAsPropertiesChoose_data();
    void demoInsertsAsPropertiesChoose();
    void demoRefillsADeadArea();
};

// One Next on a surviving population. The row of three at row 17 becomes a column at 32, rows 16
// to 18, so Number stays 3 and cell 32,16 comes alive. A single step emits no Stopped.
void RunLoopTest::nextStepsBetweenTheWindowsHooks() {
    TLoop t(kBlinker);
    QSignalSpy stopped(&t.loop, &TRunLoop::Stopped);
    t.loop.Next();
    QCOMPARE(t.document.Area.Generation, 1);
    QCOMPARE(t.document.Area.Number, 3);
    QVERIFY(t.document.Modified);
    QVERIFY(IsAlive(t.document.Area.cells.State(32, 16)));  // the blinker turned
    QCOMPARE(t.loop.StepsDone(), 1);
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(t.log, (TLog{"undo opened", "drop", "before", "after", "counters", "undo closed"}));
}

// A lone cell has no neighbours and dies in the first step. That last step is not counted, so
// Generation stays 0, and the stopping part logs a second "drop" and a second "counters" before
// the undo step closes.
void RunLoopTest::anAreaThatDiesOutStopsAndSaysSo() {
    TLoop t({{10, 10}});
    QSignalSpy stopped(&t.loop, &TRunLoop::Stopped);
    t.loop.Next();
    QCOMPARE(t.document.Area.Number, 0);
    QCOMPARE(t.document.Area.Generation, 0);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!t.loop.Running());
    QCOMPARE(t.log, (TLog{"undo opened", "drop", "before", "after", "undo stop", "drop", "counters",
                          "died out", "counters", "undo closed"}));
}

void RunLoopTest::runGoesOnUntilStop() {
    TLoop t(kBlinker);
    QSignalSpy started(&t.loop, &TRunLoop::Started);
    QSignalSpy stopped(&t.loop, &TRunLoop::Stopped);
    bool runningSeen = false;
    // Run returns only once the run is over, so the stop has to be scheduled beforehand and is
    // delivered by the events handled during the run.
    QTimer::singleShot(30, &t.loop, [&] {
        runningSeen = t.loop.Running();
        t.loop.Stop();
    });
    t.loop.Run();
    QVERIFY(runningSeen);
    QVERIFY(!t.loop.Running());
    QCOMPARE(started.count(), 1);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(t.document.Area.Generation > 0);
    // Both counts start at 0 in a new fixture, so they must match however many steps fit into the
    // 30 ms.
    QCOMPARE(t.loop.StepsDone(), t.document.Area.Generation);
    // One undo step for the whole run, closed last.
    QCOMPARE(t.log.front(), std::string("undo opened"));
    QCOMPARE(t.log.back(), std::string("undo closed"));
}

// The stop at 50 ms falls inside the first 300 ms delay. Generation staying 0 shows that the delay
// comes before the step and that a stop during it cancels the step.
void RunLoopTest::stopDuringTheDelayAbandonsTheStep() {
    TLoop t(kBlinker);
    t.loop.SetDelay(300);
    QCOMPARE(t.loop.Delay(), 300);
    QTimer::singleShot(50, &t.loop, [&] { t.loop.Stop(); });
    t.loop.Run();
    QCOMPARE(t.document.Area.Generation, 0);
    QCOMPARE(t.loop.StepsDone(), 0);
}

void RunLoopTest::demoInsertsAsPropertiesChoose_data() {
    QTest::addColumn<int>("object");
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("objectInserted");
    QTest::addColumn<bool>("populationDrawn");
    // The numbers are the answers of demoObject and demoPlace: object 0 inserts an object and 1
    // draws a population by clicks; place 1 is the middle and 0 anywhere.
    QTest::newRow("an object in the middle") << 0 << 1 << true << false;
    QTest::newRow("an object anywhere") << 0 << 0 << true << false;
    QTest::newRow("a population") << 1 << 1 << false << true;
}

void RunLoopTest::demoInsertsAsPropertiesChoose() {
    QFETCH(int, object);
    QFETCH(int, place);
    QFETCH(bool, objectInserted);
    QFETCH(bool, populationDrawn);
    // The same seed twice makes the same insertion.
    std::vector<std::vector<int>> inserted;
    std::vector<std::vector<QPoint>> moved, clicked;
    // Each round builds a new fixture, so only the seed can make the two rounds alike.
    for (int round = 0; round < 2; ++round) {
        TLoop t({});
        t.demoObject = object;
        t.demoPlace = place;
        t.loop.SetDemoSeed([] { return 7u; });
        t.loop.InsertDemo();
        QCOMPARE(!t.inserted.empty(), objectInserted);
        QCOMPARE(!t.clicked.empty(), populationDrawn);
        // InsertDemo is called directly, outside a step, so a drawn population leaves "edit tool"
        // as the sole entry, with no undo entries around it.
        QCOMPARE(t.log == TLog{"edit tool"}, populationDrawn);
        for (const int index : t.inserted) QVERIFY(index >= 0 && index < 10);
        if (objectInserted) {
            QCOMPARE(t.moved.size(), std::size_t(1));
            const QPoint at = t.moved.front();
            // The middle cell of 65 x 35 is 32,17 (65 / 2 and 35 / 2 rounded down). With 6 pixels
            // and a grid line per cell its corner is 32 * 7 + 1 = 225 and 17 * 7 + 1 = 120.
            if (place == 1) QCOMPARE(at, CellToPixel(32, 17, 6));
            QVERIFY(t.area.rect().contains(at));
        }
        for (const QPoint at : t.clicked) QVERIFY(t.area.rect().contains(at));
        inserted.push_back(t.inserted);
        moved.push_back(t.moved);
        clicked.push_back(t.clicked);
    }
    // A failed check in the loop leaves the test, so both rounds are filled in here.
    QCOMPARE(inserted[0], inserted[1]);
    QCOMPARE(moved[0], moved[1]);
    QCOMPARE(clicked[0], clicked[1]);
}

// With demo mode on, a step that finds the Area dead inserts an object and presses at the origin,
// hence "press" between "before" and "after". The rest of the log equals that of an Area dying
// without demo mode.
void RunLoopTest::demoRefillsADeadArea() {
    TLoop t({{10, 10}});
    t.demo = true;
    QVERIFY(t.loop.DemoOn());
    t.loop.Next();
    // The fake inserts nothing, so the Area stays dead and the run stops.
    QCOMPARE(t.inserted.size(), std::size_t(1));
    QCOMPARE(t.log, (TLog{"undo opened", "drop", "before", "press", "after", "undo stop", "drop",
                          "counters", "died out", "counters", "undo closed"}));
}

// The fixture holds a widget, so the application object has to exist before a test runs. qExec's
// result becomes the exit code, nonzero when a test fails.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    RunLoopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RunLoopTest.moc"

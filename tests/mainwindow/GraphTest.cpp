// SPDX-License-Identifier: MIT
// The speed read-out and the population graph, driven through the window.
#include <QApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <limits>

#include "DialogAnswer.h"
#include "PopulationGraph.h"
#include "TFMain.h"
#include "TFMainProbe.h"

using namespace vorb;

namespace {

// The middle of a cell's square in Area image pixels.
QPoint At(int c, int r) {
    // Half of the cell size of 6 is added to the cell's corner, so the point is well inside the
    // square and not on its border.
    return CellToPixel(c, r, 6) + QPoint(3, 3);
}

// Adds the cells to those already alive; a caller that wants only these clears the Area first.
// Number is counted again and the Area laid out anew because writing cells directly does neither.
void Live(TFMain& w, std::initializer_list<std::pair<int, int>> cells) {
    for (auto [c, r] : cells) TFMainProbe::Area(w).cells.SetState(c, r, csAgeFirst);
    TFMainProbe::Area(w).Number = CountAnimals(TFMainProbe::Area(w).cells);
    TFMainProbe::RelayoutArea(w);
}

// Delivers the move straight to the widget with no button held, so the real pointer and its
// position on the screen play no part.
void Hover(QWidget* widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A window that is already shown and exposed when the slot begins. A failed check in the
// constructor returns only from there: the failure is recorded, but the slot itself goes on.
struct TWindow {
    TFMain w;
    TWindow() {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

}  // namespace

// Steps and runs a real window and reads the result from the Speed label, the graph dock, the
// population history and rendered pictures. The slots on hovering and line colour do without a
// main window and give a TPopulationHistory of their own to a bare TPopulationGraph. The graph
// refers to that history and does not copy it, so the history is declared first and has to outlive
// it. Slots ending in _data supply the rows for the slot of the same name, which Qt Test calls
// once for each row.
class GraphTest : public QObject {
    Q_OBJECT
private slots:
    void groupedNumbers();
    void speedShownOnlyWhileRunning();
    void dockFollowsViewItem();
    void shownStateIsStored();
    void graphFollowsStepsAndEdits();
    void axisTextsFollowLanguage();
    void hoverReadsOutThePointUnderThePointer();
    void contrastRatioIsWcags_data();
    void contrastRatioIsWcags();
    void lineStandsOutOfItsGround_data();
    void lineStandsOutOfItsGround();
};

// Digits are grouped in threes from the right, and numbers below 1000 stay as they are. The
// smallest 64-bit value is included because its magnitude does not fit the type, so simply
// negating it would overflow.
void GraphTest::groupedNumbers() {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},
        {1000, "1 000"},   {1234567, "1 234 567"},
        {-1234, "-1 234"}, {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    for (const auto& [value, text] : cases) QCOMPARE(GroupedNumber(value), QString::fromUtf8(text));
}

// Run returns only when the run is stopped, so a timer reads the label in the middle of it,
// switches the language and then stops it. The checks come after the run, on the texts kept from
// it.
void GraphTest::speedShownOnlyWhileRunning() {
    TWindow t;
    QLabel* speed = t.w.findChild<QLabel*>(QStringLiteral("Speed"));
    // It stands right after the Number read-out.
    const QPoint number = t.w.findChild<QLabel*>(QStringLiteral("Number"))->pos();
    Live(t.w, {{10, 10}, {10, 11}, {11, 10}, {11, 11}});  // a block: the run never ends
    QVERIFY(!speed->isVisible());

    QString english, russian;
    bool shownAfterNumber = false;
    // Queued before Run, since nothing after that call is reached until Stop. The delay gives the
    // speed time to be measured and shown.
    QTimer::singleShot(700, &t.w, [&] {
        english = speed->isVisible() ? speed->text() : QString();
        shownAfterNumber = speed->pos().x() > number.x();
        // The text is read again straight after the switch, so the label has to be reworded at
        // once and not at the next measurement.
        TFMainProbe::SwitchLanguage(t.w, lang::Russian);
        russian = speed->isVisible() ? speed->text() : QString();
        TFMainProbe::RunLoop(t.w).Stop();
    });
    TFMainProbe::RunLoop(t.w).Run();
    // One to three digits without a leading zero, then groups of three: "1 234 gen/s" fits, while
    // "0 gen/s" and "1234 gen/s" do not.
    QVERIFY2(QRegularExpression(QStringLiteral("^[1-9][0-9]{0,2}( [0-9]{3})* gen/s$"))
                 .match(english)
                 .hasMatch(),
             qPrintable(english));
    QVERIFY(shownAfterNumber);
    QVERIFY2(russian.endsWith(QStringLiteral(" пок./с")), qPrintable(russian));
    QVERIFY(!speed->isVisible());
    // The label is emptied as well as hidden, so that the next run cannot begin by showing an old
    // speed.
    QVERIFY(speed->text().isEmpty());

    // A second run shows it again, in the language chosen now.
    QString again;
    QTimer::singleShot(700, &t.w, [&] {
        again = speed->isVisible() ? speed->text() : QString();
        TFMainProbe::RunLoop(t.w).Stop();
    });
    TFMainProbe::RunLoop(t.w).Run();
    QVERIFY2(again.endsWith(QStringLiteral(" пок./с")), qPrintable(again));
    QVERIFY(!speed->isVisible());
}

// The menu item and the dock have to agree whichever of them is used. The dock is made at the
// first showing and afterwards only hidden, so the pointer found then stays valid through the
// whole slot.
void GraphTest::dockFollowsViewItem() {
    TWindow t;
    QVERIFY(TFMainProbe::Action(t.w, TCommand::PopulationGraph)->isCheckable());
    QVERIFY(!TFMainProbe::Action(t.w, TCommand::PopulationGraph)->isChecked());
    QVERIFY(
        !t.w.findChild<QDockWidget*>(QStringLiteral("GraphDock")));  // made only when first shown

    TFMainProbe::Action(t.w, TCommand::PopulationGraph)->trigger();
    QDockWidget* dock = t.w.findChild<QDockWidget*>(QStringLiteral("GraphDock"));
    QVERIFY(dock && dock->isVisible());
    QVERIFY(TFMainProbe::Action(t.w, TCommand::PopulationGraph)->isChecked());
    QCOMPARE(t.w.dockWidgetArea(dock), Qt::BottomDockWidgetArea);

    TFMainProbe::Action(t.w, TCommand::PopulationGraph)->trigger();
    QVERIFY(!dock->isVisible());
    QVERIFY(!TFMainProbe::Action(t.w, TCommand::PopulationGraph)->isChecked());

    // The dock's own close button turns the item off, and recording with it.
    TFMainProbe::Action(t.w, TCommand::PopulationGraph)->trigger();
    QVERIFY(dock->isVisible());
    // The dock's close button calls the same function, so the item has to learn of it without
    // having been triggered.
    dock->close();
    QVERIFY(!dock->isVisible());
    QVERIFY(!TFMainProbe::Action(t.w, TCommand::PopulationGraph)->isChecked());
    Live(t.w, {{1, 2}, {2, 2}, {3, 2}});
    TFMainProbe::RunLoop(t.w).Next();
    // The step had three live Animals to record, so an empty history shows that nothing is
    // recorded while the dock is closed.
    QVERIFY(TFMainProbe::GraphHistory(t.w).Empty());
}

// The graph is off by default, and its state has to pass through the stored settings both ways.
void GraphTest::shownStateIsStored() {
    TFMain w;
    QVERIFY(!w.StoredSettings().PopulationGraph);
    TStoredSettings stored;
    stored.PopulationGraph = true;
    // Comes before show(), which is why this slot makes its own window and does not use TWindow.
    w.ApplyStoredSettings(stored);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(TFMainProbe::Action(w, TCommand::PopulationGraph)->isChecked());
    QVERIFY(w.findChild<QDockWidget*>(QStringLiteral("GraphDock"))->isVisible());
    QVERIFY(w.StoredSettings().PopulationGraph);
    TFMainProbe::Action(w, TCommand::PopulationGraph)->trigger();
    QVERIFY(!w.StoredSettings().PopulationGraph);
}

// Follows the history through late showing, detection of a period, an edit and extinction. It is a
// reference to the window's own history, so each check sees the current state.
void GraphTest::graphFollowsStepsAndEdits() {
    TWindow t;
    Live(t.w, {{20, 10}, {21, 10}, {22, 10}});  // a blinker
    TFMainProbe::RunLoop(t.w).Next();
    TFMainProbe::RunLoop(t.w).Next();  // generation 2 before the graph is shown
    TFMainProbe::Action(t.w, TCommand::PopulationGraph)->trigger();
    const TPopulationHistory& history = TFMainProbe::GraphHistory(t.w);
    // Recording begins with the generation on view when the graph is shown; the earlier ones are
    // not filled in.
    QCOMPARE(history.FirstGeneration(), 2);
    QCOMPARE(history.LastGeneration(), 2);

    for (int i = 0; i < 5; ++i) TFMainProbe::RunLoop(t.w).Next();
    QCOMPARE(history.LastGeneration(), 7);
    QVERIFY(!history.Period());  // five generations: not yet three cycles of 2
    TFMainProbe::RunLoop(t.w).Next();
    // One more step makes the range 2 to 8, which is six steps or three full cycles of 2, and now
    // the period is accepted.
    QCOMPARE(history.Period(), (TPopulationHistory::TPeriod{2, 2}));
    // The blinker has three Animals in every generation, so the counts alone could not tell a
    // period of 2 from a period of 1.
    for (std::int32_t g = 2; g <= 8; ++g) QCOMPARE(history.CountAt(g), 3);
    QCOMPARE(PeriodText(TFMainProbe::Graph(t.w)->Texts(), history),
             QStringLiteral("Period 2 since generation 2"));

    // Drawing an Animal sets Generation to 0: the history starts there.
    QWidget* area = t.w.findChild<TAreaWidget*>(QStringLiteral("Area"));
    // The pointer is brought over the cell before the click, as it would be with a real mouse.
    QTest::mouseMove(area, At(5, 5));
    QTest::mouseClick(area, Qt::LeftButton, {}, At(5, 5));
    QCOMPARE(TFMainProbe::Area(t.w).Generation, 0);
    QCOMPARE(history.FirstGeneration(), 0);
    QCOMPARE(history.LastGeneration(), 0);
    // The three Animals of the blinker and the one just drawn; no generation has passed, so the
    // new history has this one entry.
    QCOMPARE(history.CountAt(0), 4);
    QVERIFY(!history.Period());

    // A run stays on view when it dies out, until the next edit.
    TFMainProbe::Area(t.w).cells.Fill();
    Live(t.w, {{40, 20}, {41, 20}});  // two Animals die at once
    // Cells written directly do not go through the editor, so the counters are refreshed by hand
    // to let the history start again from two Animals.
    TFMainProbe::ShowCounters(t.w);
    QCOMPARE(history.CountAt(0), 2);
    vorb::testing::TAnswer box;  // "Animals do not exist!"
    // Armed before the step, because the message is modal and Next would otherwise wait for an
    // answer.
    box.Arm();
    TFMainProbe::RunLoop(t.w).Next();
    QCOMPARE(TFMainProbe::Area(t.w).Generation, 0);
    QCOMPARE(history.FirstGeneration(), 0);
    // The Area goes back to generation 0 when the last Animal dies, but the history keeps the step
    // that led there, with a count of 0 at generation 1.
    QCOMPARE(history.LastGeneration(), 1);
    QCOMPARE(history.CountAt(1), 0);
    QVERIFY(box.Seen);
}

// The axis labels, the period text and the dock title follow the language. Pictures are compared
// too, since new texts alone do not prove that the graph is drawn again.
void GraphTest::axisTextsFollowLanguage() {
    TWindow t;
    TFMainProbe::Action(t.w, TCommand::PopulationGraph)->trigger();
    TPopulationGraph* graph = TFMainProbe::Graph(t.w);
    QDockWidget* dock = t.w.findChild<QDockWidget*>(QStringLiteral("GraphDock"));
    QCOMPARE(graph->Texts().Generation, QStringLiteral("Generation"));
    QCOMPARE(graph->Texts().Number, QStringLiteral("Number"));
    QCOMPARE(dock->windowTitle(), QStringLiteral("Population Graph"));
    const QImage english = graph->grab().toImage();

    TFMainProbe::Action(t.w, TCommand::Russian)->trigger();
    QCOMPARE(graph->Texts().Generation, QStringLiteral("Поколение"));
    QCOMPARE(graph->Texts().Number, QStringLiteral("Количество"));
    QCOMPARE(graph->Texts().PeriodFormat, QStringLiteral("Период %s с поколения %s"));
    QCOMPARE(dock->windowTitle(), QStringLiteral("График численности"));
    QVERIFY(graph->grab().toImage() != english);  // drawn with the new labels

    TFMainProbe::Action(t.w, TCommand::English)->trigger();
    QCOMPARE(graph->Texts().Generation, QStringLiteral("Generation"));
    // Back in English the picture must equal the first one pixel for pixel, so nothing of the
    // Russian drawing may remain.
    QCOMPARE(graph->grab().toImage(), english);
}

// Checks which generation belongs to a pointer position, first with fewer generations than pixel
// columns and then with far more.
void GraphTest::hoverReadsOutThePointUnderThePointer() {
    TPopulationHistory history;
    // Number is 10 g + 1, so each generation has a value of its own and a read-out that is one
    // place off is noticed.
    for (std::int32_t g = 0; g < 10; ++g) history.Record(g, 10 * g + 1, g);
    TPopulationGraph graph(history);
    graph.SetTexts({QStringLiteral("Generation"), QStringLiteral("Number"), QString()});
    graph.resize(400, 200);
    graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graph));
    const QRect plot = graph.PlotRect();
    const int y = plot.center().y();
    // Generation 4 spans the fifth tenth of the plot's width.
    Hover(&graph, {plot.left() + plot.width() * 45 / 100, y});
    QCOMPARE(graph.Readout(), QStringLiteral("Generation: 4   Number: 41"));
    // The last pixel column still belongs to the last generation, 9, and must not run past the end
    // of the history.
    Hover(&graph, {plot.right(), y});
    QCOMPARE(graph.Readout(), QStringLiteral("Generation: 9   Number: 91"));
    // Left of the plot there is no generation, so the read-out is empty.
    Hover(&graph, {plot.left() - 5, y});
    QVERIFY(graph.Readout().isEmpty());

    // Where a column holds many generations, it reads out their range.
    history.Clear();
    for (std::int32_t g = 0; g < 100000; ++g) history.Record(g, g % 1000, 0);
    // The entries were recorded behind the graph's back, so it has to be told before it is asked
    // again.
    graph.HistoryChanged();
    // With a plot 350 pixels wide this is 100000 / 350 = 285, so the first column covers
    // generations 0 to 284. Number equals the generation up to 999 and then starts over, hence the
    // limit in the expected text.
    const std::int32_t perColumn = 100000 / plot.width();
    Hover(&graph, {plot.left(), y});
    QCOMPARE(graph.Readout(), QStringLiteral("Generation: 0–%1   Number: 0–%2")
                                  .arg(GroupedNumber(perColumn - 1))
                                  .arg(std::min(perColumn - 1, 999)));
    // A pointer that leaves the widget sends no further moves, so the read-out has to be cleared
    // by this event.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&graph, &leave);
    QVERIFY(graph.Readout().isEmpty());
}

// Expected ratios to two decimals, from equal colours at 1 up to black on white at 21. One pair
// appears in both orders, because the ratio must not depend on which colour comes first.
void GraphTest::contrastRatioIsWcags_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("alike") << QColor(0x30, 0x8C, 0xC6) << QColor(0x30, 0x8C, 0xC6) << 1.0;
    QTest::newRow("grey 77 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("either way") << QColor(Qt::white) << QColor(0x77, 0x77, 0x77) << 4.48;
    // Pure red has a relative luminance of 0.2126, so the ratio is (0.2126 + 0.05) / 0.05 = 5.25.
    QTest::newRow("red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
}

void GraphTest::contrastRatioIsWcags() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected values are rounded to two decimals, so half of the last place is allowed.
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.005,
             qPrintable(QString::number(ContrastRatio(a, b))));
}

// Light and dark grounds, each with a highlight that can be used as it is and with others too
// close to the ground, for which another colour has to be found.
void GraphTest::lineStandsOutOfItsGround_data() {
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<bool>("kept");  // the highlight stands out enough as it is
    QTest::newRow("light") << QColor(Qt::white) << QColor(0x30, 0x8C, 0xC6) << true;
    QTest::newRow("light, pale highlight")
        << QColor(Qt::white) << QColor(0xCC, 0xE8, 0xFF) << false;
    QTest::newRow("light grey, yellow")
        << QColor(0xF0, 0xF0, 0xF0) << QColor(0xFF, 0xD7, 0x00) << false;
    QTest::newRow("dark") << QColor(0x2D, 0x2D, 0x2D) << QColor(0x3D, 0xAE, 0xE9) << true;
    QTest::newRow("dark, deep highlight")
        << QColor(0x1E, 0x1E, 0x1E) << QColor(0x26, 0x4F, 0x78) << false;
    QTest::newRow("black, navy") << QColor(Qt::black) << QColor(0x00, 0x00, 0x80) << false;
}

// Paints the graph with a given palette, finds the line in the picture and measures its contrast
// against the ground as painted. This covers both the choice of colour and its use by the pen.
void GraphTest::lineStandsOutOfItsGround() {
    QFETCH(QColor, ground);
    QFETCH(QColor, highlight);
    QFETCH(bool, kept);
    // The palette needs text colours that suit its ground, so black goes on light grounds and
    // white on dark ones.
    const bool light = ground.lightnessF() > 0.5;
    QPalette palette;
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::Text, light ? Qt::black : Qt::white);
    palette.setColor(QPalette::WindowText, light ? Qt::black : Qt::white);
    // Forty generations of 5, then one of 10: a level line through the left
    // of the plot. An odd plot height puts it on the middle of a pixel row,
    // which the 1.5-pixel pen then covers whole.
    TPopulationHistory history;
    for (std::int32_t g = 0; g < 40; ++g) history.Record(g, 5, std::uint64_t(g));
    history.Record(40, 10, 40);
    TPopulationGraph graph(history);
    graph.SetTexts({QStringLiteral("Generation"), QStringLiteral("Number"), QString()});
    graph.setPalette(palette);
    graph.resize(400, 200);
    // One more pixel of widget height turns an even plot height into an odd one. The plot
    // rectangle is read again further down, after this change.
    if (graph.PlotRect().height() % 2 == 0) graph.resize(400, 201);
    const QImage picture = graph.grab().toImage();
    const QRect plot = graph.PlotRect();

    // A spot two pixels inside the plot's corner, clear of the line, shows the bare ground that
    // the contrast is measured against.
    const QColor painted = picture.pixelColor(plot.right() - 2, plot.top() + 2);
    QCOMPARE(painted, ground);
    // The pixel of the level line that stands out most is the pen's own colour.
    const int x = plot.left() + plot.width() / 4;
    // Starts from the ground itself, whose contrast is 1, so any pixel that stands out more
    // replaces it. The column at a quarter of the width is near generation 10, well within the
    // level part.
    QColor line = painted;
    for (int y = plot.top(); y < plot.bottom(); ++y) {
        const QColor pixel = picture.pixelColor(x, y);
        if (ContrastRatio(pixel, painted) > ContrastRatio(line, painted)) line = pixel;
    }
    QCOMPARE(line, LineColor(palette));
    // WCAG asks for at least 3 to 1 for graphical objects, and the pen has to reach it on each of
    // these grounds.
    QVERIFY2(ContrastRatio(line, painted) >= 3.0, qPrintable(line.name()));
    // A highlight with enough contrast has to be used unchanged, so the line keeps the user's own
    // colour wherever that is possible.
    if (kept) QCOMPARE(line, highlight);
}

QTEST_MAIN(GraphTest)
#include "GraphTest.moc"

// SPDX-License-Identifier: MIT
// Zoom and pan on their own: a scroll box with an Area widget, a selection
// and a floating region, and hooks that lay the Area out as the window does.
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "ZoomGeometry.h"
#include "ZoomPan.h"

using namespace vorb;

namespace {

// Stands in for the main window: it owns the document, the appearance and the five widgets, and
// its hooks write each call to a log that the tests compare.
struct TView {
    TDocument document;
    TAppearance appearance;
    QScrollArea box;
    // The scroll box takes ownership of the client in setWidget, and the widgets below are its
    // children or grandchildren, so none of them is deleted by hand.
    QWidget* client = new QWidget;
    TAreaWidget* area = new TAreaWidget(client);
    TSelectionShape* selection = new TSelectionShape(area);
    TAreaWidget* floating = new TAreaWidget(area);
    std::vector<std::string> log;
    // Declared last because it is built from pointers and references to the members above, and so
    // that it is destroyed before them.
    TZoomPan zoom;

    TView(int cols, int rows, int size)
        : zoom({&box, client, area, selection, floating}, document, appearance, Hooks()) {
        // The size is written to the document first, as SetAreaSize and the first Relayout work
        // from it.
        document.Area.ColCount = cols;
        document.Area.RowCount = rows;
        SetAreaSize(document.Area);
        appearance.AnimalSize = size;
        box.setWidget(client);
        box.resize(300, 200);
        floating->hide();
        Relayout();
        box.show();
    }
    // The client is 4 pixels larger than the Area each way and the Area sits at (2, 2), which
    // leaves a border of 2 pixels on every side.
    void Relayout() {
        area->SetAreaSize(document.Area.cells.ColCount(), document.Area.cells.RowCount(),
                          appearance.AnimalSize);
        client->resize(area->size() + QSize(4, 4));
        area->move(2, 2);
    }
    TZoomPan::THooks Hooks() {
        return {
            .keepCells =
                [this](int from, int to) {
                    log.push_back(std::to_string(from) + " -> " + std::to_string(to));
                },
            .relayout =
                [this] {
                    // Logs the size in force at the time of the call, so the log shows whether the
                    // new size was set before the layout was asked for.
                    log.push_back("relayout at " + std::to_string(appearance.AnimalSize));
                    Relayout();
                },
            .redrawFloating = [this] { log.emplace_back("floating"); },
        };
    }
};

using TLog = std::vector<std::string>;

}  // namespace

class ZoomPanTest : public QObject {
    Q_OBJECT
private slots:
    void aStepKeepsItsCellsAndLaysOutAgain_data();
    void aStepKeepsItsCellsAndLaysOutAgain();
    void limitsFollowTheSize_data();
    void limitsFollowTheSize();
    void fitShowsTheWholeArea();
    void ctrlWheelOverTheViewZooms();
    void theViewIsItsFiveWidgets();
};

void ZoomPanTest::aStepKeepsItsCellsAndLaysOutAgain_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<TLog>("log");
    // The expected order is keeping the cells, laying out, then redrawing the floating region. The
    // new size comes from ZoomedAnimalSize, so the row checks the sequence and not the scale.
    QTest::newRow("in") << 6 << 1
                        << TLog{"6 -> " + std::to_string(ZoomedAnimalSize(6, 1)),
                                "relayout at " + std::to_string(ZoomedAnimalSize(6, 1)),
                                "floating"};
    QTest::newRow("out") << 6 << -1
                         << TLog{"6 -> " + std::to_string(ZoomedAnimalSize(6, -1)),
                                 "relayout at " + std::to_string(ZoomedAnimalSize(6, -1)),
                                 "floating"};
    // A step that cannot change the size must call no hook, hence the empty log.
    QTest::newRow("in at the largest") << int(kMaxAnimalSize) << 1 << TLog{};
    QTest::newRow("out at the smallest") << 1 << -1 << TLog{};
}

void ZoomPanTest::aStepKeepsItsCellsAndLaysOutAgain() {
    QFETCH(int, from);
    QFETCH(int, steps);
    QFETCH(TLog, log);
    TView t(100, 80, from);
    t.zoom.ZoomBy(steps);
    QCOMPARE(t.log, log);
    // An empty log stands for a step that did nothing, so the size must still be the one the view
    // began with.
    QCOMPARE(t.appearance.AnimalSize, log.empty() ? from : ZoomedAnimalSize(from, steps));
}

void ZoomPanTest::limitsFollowTheSize_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("canZoomIn");
    QTest::addColumn<bool>("canZoomOut");
    QTest::newRow("smallest") << 1 << true << false;
    QTest::newRow("between") << 6 << true << true;
    QTest::newRow("largest") << int(kMaxAnimalSize) << false << true;
}

void ZoomPanTest::limitsFollowTheSize() {
    QFETCH(int, size);
    QFETCH(bool, canZoomIn);
    QFETCH(bool, canZoomOut);
    TView t(20, 10, size);
    // Attached after the view is built, so just the signal sent by the call below is counted.
    QSignalSpy limits(&t.zoom, &TZoomPan::LimitsChanged);
    t.zoom.UpdateLimits();
    QCOMPARE(limits.count(), 1);
    // The first argument tells whether zooming in is possible, the second whether zooming out is.
    QCOMPARE(limits.front().at(0).toBool(), canZoomIn);
    QCOMPARE(limits.front().at(1).toBool(), canZoomOut);
}

void ZoomPanTest::fitShowsTheWholeArea() {
    TView t(10, 8, 1);
    t.zoom.Fit();
    // The maximum viewport size is the room without scroll bars, so bars shown before fitting do
    // not make the result smaller.
    QCOMPARE(t.appearance.AnimalSize, FitAnimalSize(10, 8, t.box.maximumViewportSize()));
    // Starting at 1, a Fit that did nothing would be caught here even if the expected size were
    // also 1.
    QVERIFY(t.appearance.AnimalSize > 1);
}

void ZoomPanTest::ctrlWheelOverTheViewZooms() {
    TView t(100, 80, 6);
    const QPoint local(10, 10);
    // An angle of 120 is one notch of a usual mouse wheel, and Ctrl makes it a zoom.
    QWheelEvent turn(QPointF(local), QPointF(t.area->mapToGlobal(local)), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // The filter is called directly; true means the event was used up, so the box does not scroll
    // as well.
    QVERIFY(t.zoom.eventFilter(t.area, &turn));
    QCOMPARE(t.appearance.AnimalSize, ZoomedAnimalSize(6, 1));
    // Half a notch waits for the other half.
    QWheelEvent half(QPointF(local), QPointF(t.area->mapToGlobal(local)), QPoint(), QPoint(0, -60),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // The first -60 is used up though the size stays. The second brings the sum to -120, a full
    // notch back, and the size returns to 6.
    QVERIFY(t.zoom.eventFilter(t.area, &half));
    QCOMPARE(t.appearance.AnimalSize, ZoomedAnimalSize(6, 1));
    QVERIFY(t.zoom.eventFilter(t.area, &half));
    QCOMPARE(t.appearance.AnimalSize, 6);
}

void ZoomPanTest::theViewIsItsFiveWidgets() {
    TView t(20, 10, 6);
    QWidget elsewhere;
    for (QObject* widget : std::initializer_list<QObject*>{t.box.viewport(), t.client, t.area,
                                                           t.selection, t.floating})
        QVERIFY(t.zoom.IsViewWidget(widget));
    // The box itself is not part of the view, although its viewport is.
    QVERIFY(!t.zoom.IsViewWidget(&t.box));
    QVERIFY(!t.zoom.IsViewWidget(&elsewhere));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ZoomPanTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZoomPanTest.moc"

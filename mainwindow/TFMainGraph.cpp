// SPDX-License-Identifier: MIT
// The speed read-out and the population graph.
#include <QCloseEvent>
#include <cmath>
#include <functional>

#include "TFMain.h"

namespace vorb {

namespace {

// The graph's dock; closing it from its own button turns the graph off, as
// the View item does.
class TGraphDock : public QDockWidget {
public:
    TGraphDock(QWidget* parent, std::function<void()> closed)
        : QDockWidget(parent), m_closed(std::move(closed)) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        QDockWidget::closeEvent(event);
        if (event->isAccepted()) m_closed();
    }

private:
    std::function<void()> m_closed;
};

// Between graph redraws during a run: often enough to follow it, seldom
// enough to cost the run nothing.
constexpr int kGraphRedrawInterval = 250;
// The speed is measured over this long, and shown anew after it.
constexpr int kSpeedInterval = 500;

}  // namespace

void TFMain::miGraphClick() {
    ShowGraph(miGraph->isChecked());
}

void TFMain::ShowGraph(bool shown) {
    miGraph->setChecked(shown);
    if (!shown) {
        m_graphOn = false;
        GraphTimer.stop();
        if (GraphDock) GraphDock->hide();
        GraphHistory.Clear();
        return;
    }
    if (!GraphDock) {
        GraphDock = new TGraphDock(this, [this] { ShowGraph(false); });
        GraphDock->setObjectName(QStringLiteral("GraphDock"));
        Graph = new TPopulationGraph(GraphHistory, GraphDock);
        GraphDock->setWidget(Graph);
        addDockWidget(Qt::BottomDockWidgetArea, GraphDock);
        GraphTimer.setInterval(kGraphRedrawInterval);
        connect(&GraphTimer, &QTimer::timeout, this, [this] {
            if (m_run->Running()) Graph->HistoryChanged();
        });
        ApplyGraphTexts();
    }
    // The history starts with the generation shown now.
    m_graphOn = true;
    GraphHistory.Clear();
    GraphFollowCounters();
    Graph->HistoryChanged();
    GraphDock->show();
    GraphTimer.start();
}

void TFMain::ApplyGraphTexts() {
    if (m_speed >= 0) ShowSpeed();
    if (!GraphDock) return;
    GraphDock->setWindowTitle(lang::ToolbarTitle(miGraph->text()));
    Graph->setAccessibleName(GraphDock->windowTitle());
    Graph->setAccessibleDescription(
        lang::AccessibleString(lang::AccessibleText::GraphDescription, InterfaceLanguage));
    Graph->SetTexts({lang::ValueByKey(Tables.StrMain, QStringLiteral("str_Generation")),
                     lang::ValueByKey(Tables.StrMain, QStringLiteral("str_Number")),
                     lang::GraphString(lang::GraphText::Period, InterfaceLanguage)});
}

void TFMain::GraphBeforeStep() {
    // An edit sets Generation to 0 and may leave Number as it was, so the
    // cells of generation 0 are always taken afresh.
    if (GraphHistory.Empty() || GraphHistory.LastGeneration() != Document.Area.Generation ||
        Document.Area.Generation == 0) {
        GraphHistory.Record(Document.Area.Generation, Document.Area.Number,
                            LivingFingerprint(Document.Area.cells));
    }
}

void TFMain::GraphAfterStep() {
    GraphHistory.Record(Document.Area.Generation, Document.Area.Number,
                        LivingFingerprint(Document.Area.cells));
    // During a run the timer redraws; a single step shows at once.
    if (!m_run->Running()) Graph->HistoryChanged();
}

void TFMain::GraphFollowCounters() {
    if (!GraphHistory.Empty()) {
        const std::int32_t last = GraphHistory.LastGeneration();
        const std::optional<std::int32_t> lastCount = GraphHistory.CountAt(last);
        // The population died out and Generation went back to 0: the run
        // stays on view until the next edit or step.
        if (Document.Area.Number == 0 && Document.Area.Generation == 0 && lastCount == 0) return;
        if (last == Document.Area.Generation && lastCount == Document.Area.Number) return;
    }
    GraphHistory.Record(Document.Area.Generation, Document.Area.Number,
                        LivingFingerprint(Document.Area.cells));
    if (Graph) Graph->HistoryChanged();
}

void TFMain::CreateSpeedPanel() {
    pSpeed = new QLabel(sbStatus);
    pSpeed->setTextFormat(Qt::PlainText);
    pSpeed->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pSpeed->setFixedHeight(Panels[4]->height());
    sbStatus->insertWidget(4, pSpeed);  // after the Number read-out
    pSpeed->hide();
    SpeedTimer.setInterval(kSpeedInterval);
    connect(&SpeedTimer, &QTimer::timeout, this, &TFMain::SpeedTimerTimer);
}

void TFMain::StartSpeed() {
    m_stepsAtTick = m_run->StepsDone();
    m_speedClock.start();
    SpeedTimer.start();
}

void TFMain::StopSpeed() {
    SpeedTimer.stop();
    m_speed = -1;
    if (!pSpeed) return;
    pSpeed->hide();
    pSpeed->clear();
}

void TFMain::SpeedTimerTimer() {
    const qint64 elapsed = m_speedClock.nsecsElapsed();
    m_speedClock.start();
    if (elapsed <= 0) return;
    m_speed = static_cast<double>(m_run->StepsDone() - m_stepsAtTick) * 1e9 /
              static_cast<double>(elapsed);
    m_stepsAtTick = m_run->StepsDone();
    ShowSpeed();
}

void TFMain::ShowSpeed() {
    pSpeed->setText(lang::Substituted(lang::GraphString(lang::GraphText::Speed, InterfaceLanguage),
                                      GroupedNumber(std::llround(m_speed))));
    // The panel only grows, so a changing speed does not shake the bar.
    const int needed = pSpeed->sizeHint().width();
    if (needed > pSpeed->minimumWidth()) pSpeed->setMinimumWidth(needed);
    pSpeed->show();
}

}  // namespace vorb

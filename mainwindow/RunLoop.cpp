// SPDX-License-Identifier: MIT
#include "RunLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include "AreaGeometry.h"
#include "Generation.h"

namespace vorb {

TRunLoop::TRunLoop(TDocument& document, const TAppearance& appearance, const std::int32_t& ageStart,
                   TAreaWidget& area, THooks hooks, QObject* parent)
    : QObject(parent),
      m_document(document),
      m_appearance(appearance),
      m_ageStart(ageStart),
      m_area(area),
      m_hooks(std::move(hooks)),
      m_demoSeed([] { return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()); }) {}

void TRunLoop::WaitDelay() {
    // A monotonic clock, so the wait is Delay long also across midnight or a
    // clock change. Events are handled meanwhile; Stop does not cut it short.
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = m_delay; left > 0; left = m_delay - clock.elapsed()) {
        QEventLoop wait;
        QTimer::singleShot(static_cast<int>(left), Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

void TRunLoop::HandleMessages() {
    // Handling events costs tens of microseconds even when none are waiting,
    // more than a small Area's generation. During a run they are handled at
    // most every millisecond: Stop and every other command still act between
    // generations, well within a screen frame.
    if (m_running && m_sinceMessages.isValid() && m_sinceMessages.nsecsElapsed() < 1000000) return;
    QCoreApplication::processEvents();
    m_sinceMessages.start();
}

void TRunLoop::Next() {
    m_hooks.undoStep([this] { Step(); });
}

void TRunLoop::Step() {
    m_hooks.dropFloating();
    TArea& area = m_document.Area;
    const std::int32_t previous = area.Number;
    HandleMessages();
    if (m_delay > 0 && m_running) {
        WaitDelay();
        if (!m_running) return;  // stopped during the wait: the step is abandoned
    }

    m_hooks.beforeStep();
    auto painter = m_area.StepPainter(m_appearance, m_ageStart);
    ComputeNextGeneration(area, m_appearance.ColorEach, painter);
    // A step that finds no Animal and makes none leaves nothing to save; the
    // undo step that ends with it still marks any byte it changed.
    if (previous != 0 || area.Number != 0) m_document.Modified = true;
    m_area.ScheduleUpdate(painter.Dirty());
    if (DemoOn()) DemoStep(previous);
    ++m_stepsDone;
    m_hooks.afterStep();

    if (area.Number == 0) {
        Stop();
        area.Generation = 0;
        m_hooks.showCounters();
        m_hooks.diedOut();
    }
    m_hooks.showCounters();
}

void TRunLoop::Run() {
    if (m_running) return;
    m_hooks.undoStep([this] {
        m_running = true;
        emit Started();
        try {
            while (m_running) {
                Next();
                HandleMessages();
            }
        } catch (...) {
            // A failed generation ends the run; the error report shows the cause.
            Stop();
            throw;
        }
    });
}

void TRunLoop::Stop() {
    m_hooks.undoStop();
    m_hooks.dropFloating();
    m_running = false;
    emit Stopped();
}

double TRunLoop::Random() {
    return RandomFraction(m_random);
}

int TRunLoop::Random(int n) {
    return RandomBelow(m_random, n);
}

void TRunLoop::DemoStep(std::int32_t previousNumber) {
    if (m_document.Area.Number == 0) {
        InsertDemo();
        m_hooks.pressAtOrigin();
    }
    if (m_document.Area.Number == previousNumber && Random() > 0.9) InsertDemo();
}

void TRunLoop::InsertDemo() {
    switch (m_hooks.demoObject()) {
        case 0:
            InsertRandomObject();
            break;
        case 1:
            InsertRandomPopulation();
            break;
        case 2:
            if (Random() > 0.5) {
                InsertRandomObject();
            } else {
                InsertRandomPopulation();
            }
            break;
        default:
            break;
    }
}

void TRunLoop::InsertRandomObject() {
    m_random.seed(m_demoSeed());
    m_hooks.insertObject(Random(m_hooks.objectCount()));
    QPoint at(0, 0);
    switch (m_hooks.demoPlace()) {
        case 0:
            at = QPoint(Random(m_area.width()), Random(m_area.height()));
            break;
        case 1:
            at = CellToPixel(m_document.Area.cells.ColCount() / 2,
                             m_document.Area.cells.RowCount() / 2, m_appearance.AnimalSize);
            break;
        default:
            break;
    }
    m_hooks.moveRegionTo(at);
}

void TRunLoop::InsertRandomPopulation() {
    m_hooks.chooseEditTool();
    m_random.seed(m_demoSeed());
    m_document.DemoWalk(m_random, [this](int c, int r) {
        m_hooks.clickAt(CellToPixel(c, r, m_appearance.AnimalSize));
    });
}

}  // namespace vorb

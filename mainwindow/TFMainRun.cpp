// SPDX-License-Identifier: MIT
// Next, Run and Stop, and the activity indicator.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>

#include "Generation.h"
#include "TFMain.h"

namespace vorb {

void TFMain::WaitDelay() {
    // A monotonic clock, so the wait is Delay long also across midnight or a
    // clock change. Events are handled meanwhile; Stop does not cut it short.
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = Delay; left > 0; left = Delay - clock.elapsed()) {
        QEventLoop wait;
        QTimer::singleShot(static_cast<int>(left), Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

void TFMain::HandleMessages() {
    // Handling events costs tens of microseconds even when none are waiting,
    // more than a small Area's generation. During a run they are handled at
    // most every millisecond: Stop and every other command still act between
    // generations, well within a screen frame.
    if (Running && m_sinceMessages.isValid() && m_sinceMessages.nsecsElapsed() < 1000000) return;
    QCoreApplication::processEvents();
    m_sinceMessages.start();
}

void TFMain::NextGeneration() {
    const auto undo = UndoSteps.Step(TUndoKind::Run);
    DropFloatingRegion();
    const std::int32_t previous = Document.Area.Number;
    HandleMessages();
    if (Delay > 0 && Running) {
        WaitDelay();
        if (!Running) return;  // stopped during the wait: the step is abandoned
    }

    if (m_graphOn) GraphBeforeStep();
    auto painter = pArea->StepPainter(Appearance, AgeStart);
    ComputeNextGeneration(Document.Area, Appearance.ColorEach, painter);
    // A step that finds no Animal and makes none leaves nothing to save; the
    // undo step that ends with it still marks any byte it changed.
    if (previous != 0 || Document.Area.Number != 0) Document.Modified = true;
    pArea->ScheduleUpdate(painter.Dirty());
    if (DemoOn()) DemoStep(previous);
    ++m_stepsDone;
    if (m_graphOn) GraphAfterStep();

    if (Document.Area.Number == 0) {
        tbStopClick();
        Document.Area.Generation = 0;
        ShowCounters();
        QMessageBox box(QMessageBox::Warning, Strings.MessageCaption, Strings.NoAnimalsText,
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    ShowCounters();
}

void TFMain::tbRunClick() {
    if (Running) return;
    const auto undo = UndoSteps.Step(TUndoKind::Run);
    sbStatus->clearMessage();
    Running = true;
    Timer1Tag = 0;
    Timer1.start();
    ApplyAccessibleTexts();  // the indicator tells of the run
    EnableRunControls();
    StartSpeed();
    try {
        while (Running) {
            NextGeneration();
            HandleMessages();
        }
    } catch (...) {
        // A failed generation ends the run; the error report shows the cause.
        tbStopClick();
        throw;
    }
}

void TFMain::tbStopClick() {
    UndoSteps.StopRun();
    DropFloatingRegion();
    Running = false;
    Timer1.stop();
    iSun0->show();
    ShowSunFrame(0);
    ApplyAccessibleTexts();
    EnableRunControls();
    StopSpeed();
}

void TFMain::EnableRunControls() {
    miStop->setEnabled(Running);
    miRun->setEnabled(!Running);
    miNext->setEnabled(!Running);
    m_undo->EnableCommands();
}

void TFMain::Timer1Timer() {
    ++Timer1Tag;
    if (Timer1Tag > 2 * pSun->width()) Timer1Tag = 0;
    ShowSunFrame(Timer1Tag);
    iSun0->hide();
}

void TFMain::ShowSunFrame(int n) {
    iSun1->raise();
    iSun1->setVisible(n != 0);
    iSun1->move(pSun->width() - n, iSun1->y());
    iSun2->setVisible(n % 2 == 1);
    iSun3->setVisible(n % 2 == 0);
}

}  // namespace vorb

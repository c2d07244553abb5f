// SPDX-License-Identifier: MIT
// The run loop and zoom and pan wired to the window, the run controls and
// the activity indicator.
#include <QMessageBox>

#include "AreaGeometry.h"
#include "TFMain.h"
#include "ZoomGeometry.h"

namespace vorb {

// Builds the run loop and the zoom as separate objects that act on the window through hooks,
// lambdas capturing this, and report back by signals. Started and Stopped switch the indicator's
// timer and the run controls; LimitsChanged switches the zoom commands. The zoom takes the
// editor's widgets when it is built, so m_editor must exist before CreateZoom, while the run hooks
// look it up only when called. Each timer tick advances Timer1Tag, which selects the indicator's
// frame.
void TFMain::CreateRunLoop() {
    TRunLoop::THooks hooks{
        .undoStep =
            [this](const std::function<void()>& body) {
                // The guard lives until body returns, so it covers all that body does.
                const auto undo = UndoSteps.Step(TUndoKind::Run);
                body();
            },
        .undoStop = [this] { UndoSteps.StopRun(); },
        .dropFloating = [this] { m_editor->DropFloatingRegion(); },
        .beforeStep =
            [this] {
                // Read at each call, so a graph switched on or off during a run counts from the
                // next hook.
                if (m_graphOn) GraphBeforeStep();
            },
        .afterStep =
            [this] {
                if (m_graphOn) GraphAfterStep();
            },
        .showCounters = [this] { ShowCounters(); },
        .diedOut =
            [this] {
                QMessageBox box(QMessageBox::Warning, Strings.MessageCaption, Strings.NoAnimalsText,
                                QMessageBox::Ok, this);
                box.setTextFormat(Qt::PlainText);
                box.exec();
            },
        .demoOn = [this] { return Action(TCommand::Demo)->isChecked(); },
        .demoObject = [this] { return FProp->DemoObject(); },
        .demoPlace = [this] { return FProp->DemoPosition(); },
        .objectCount = [this] { return FInsert->ObjectCount(); },
        .insertObject =
            [this](int index) {
                m_editor->DropFloatingRegion();
                m_editor->EnableSelectionCommands(m_editor->SelectionVisible());
                FInsert->InsertObject(index);
            },
        .moveRegionTo = [this](QPoint at) { m_editor->MoveRegionTo(at.x(), at.y()); },
        .chooseEditTool =
            [this] {
                if (!Action(TCommand::Edit)->isChecked()) m_editor->ChooseEdit();
            },
        .clickAt =
            [this](QPoint at) {
                // AreaClick takes no position, so the move has to bring the point first.
                m_editor->AreaMove(kLeftHeld, at.x(), at.y());
                m_editor->AreaClick();
            },
        .pressAtOrigin = [this] { m_editor->AreaPress(TMouseButton::Left, kLeftHeld, 0, 0); },
    };
    m_run = std::make_unique<TRunLoop>(Document, Appearance, AgeStart, *pArea, std::move(hooks));
    connect(m_run.get(), &TRunLoop::Started, this, [this] {
        sbStatus->clearMessage();
        Timer1Tag = 0;
        Timer1.start();
        ApplyAccessibleTexts();  // the indicator tells of the run
        EnableRunControls();
        StartSpeed();
    });
    connect(m_run.get(), &TRunLoop::Stopped, this, [this] {
        Timer1.stop();
        iSun0->show();
        ShowSunFrame(0);
        ApplyAccessibleTexts();
        EnableRunControls();
        StopSpeed();
    });
}

void TFMain::CreateZoom() {
    TZoomPan::THooks hooks{
        .keepCells = [this](int from, int to) { m_editor->KeepCells(from, to); },
        .relayout = [this] { RelayoutArea(); },
        .redrawFloating = [this] { m_editor->RedrawFloating(); },
    };
    m_zoom = std::make_unique<TZoomPan>(
        TZoomPan::TView{SB, SBClient, pArea, m_editor->Selection(), m_editor->FloatingImage()},
        Document, Appearance, std::move(hooks));
    connect(m_zoom.get(), &TZoomPan::LimitsChanged, this, [this](bool in, bool out) {
        Action(TCommand::ZoomIn)->setEnabled(in);
        Action(TCommand::ZoomOut)->setEnabled(out);
    });
    // Called after the connect, so limits announced here already reach the two actions.
    m_zoom->UpdateLimits();
}

void TFMain::tbStopClick() {
    m_run->Stop();
}

void TFMain::EnableRunControls() {
    const bool running = m_run->Running();
    Action(TCommand::Stop)->setEnabled(running);
    Action(TCommand::Run)->setEnabled(!running);
    Action(TCommand::Next)->setEnabled(!running);
    m_undo->EnableCommands();
}

void TFMain::Timer1Timer() {
    ++Timer1Tag;
    // With pSun 20 wide the tag runs from 1 to 40; 41 becomes 0, the frame that hides iSun1.
    if (Timer1Tag > 2 * pSun->width()) Timer1Tag = 0;
    ShowSunFrame(Timer1Tag);
    iSun0->hide();
}

void TFMain::ShowSunFrame(int n) {
    iSun1->raise();
    iSun1->setVisible(n != 0);
    // Travels from right to left: with pSun 20 wide, frame 1 puts it at x 19, frame 20 at 0 and
    // frame 40 at -20.
    iSun1->move(pSun->width() - n, iSun1->y());
    // Odd frames show iSun2 and even ones iSun3, so they alternate at each tick.
    iSun2->setVisible(n % 2 == 1);
    iSun3->setVisible(n % 2 == 0);
}

}  // namespace vorb

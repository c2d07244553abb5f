// SPDX-License-Identifier: MIT
// Laying out, repainting and the grid of the Area in its scroll box.
#include <QApplication>
#include <QEvent>
#include <algorithm>

#include "AreaGeometry.h"
#include "TFMain.h"
#include "WaitCursor.h"

namespace vorb {

void TFMain::CreateArea() {
    SB = new QScrollArea(this);
    SB->setFrameShape(QFrame::StyledPanel);
    SB->setWidgetResizable(false);
    SBClient = new QWidget;
    SB->setWidget(SBClient);
    pArea = new TAreaWidget(SBClient);
    // Named, so that tests find them.
    SB->setObjectName(QStringLiteral("AreaScrollBox"));
    pArea->setObjectName(QStringLiteral("Area"));
    // The keyboard rests on the Area, so a screen reader tells of it and its
    // context menu keys reach it; the keys it leaves go up to the scroll box.
    pArea->setFocusPolicy(Qt::StrongFocus);
    SB->setFocusPolicy(Qt::NoFocus);
    SB->viewport()->installEventFilter(this);
    setCentralWidget(SB);
}

// The editor works on the Area; the window's filter hands it the events of
// the Area's widgets.
void TFMain::CreateEditing() {
    m_editor = std::make_unique<TAreaEditor>(
        Document, Appearance, *pArea,
        TAreaEditor::THooks{
            .Action = [this](TCommand command) { return Action(command); },
            .GridShown = [this] { return GridShown(); },
            .PopupOn = [this] { return PopupOn; },
            .AgeStart = [this] { return AgeStart; },
            .Language = [this] { return InterfaceLanguage; },
            .UndoStep =
                [this] { return std::make_shared<TUndoScope>(UndoSteps, TUndoKind::Command); },
            .StartUndo = [this] { UndoSteps.Start(); },
            .OpenMenu = [this](QPoint at) { AreaMenu->exec(at); },
            .Viewport = [this] { return SB->viewport(); },
            .IsViewWidget =
                [this](const QObject* watched) { return m_zoom && m_zoom->IsViewWidget(watched); },
        });
    connect(m_editor.get(), &TAreaEditor::cellsChanged, this, &TFMain::ShowCounters);
    for (QWidget* w : {static_cast<QWidget*>(pArea), static_cast<QWidget*>(m_editor->Selection()),
                       static_cast<QWidget*>(m_editor->FloatingImage())}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Every key release in the window ends erasing, whichever control has the focus.
    qApp->installEventFilter(this);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    // Zoom and pan see the view's events first.
    if (m_zoom && m_zoom->eventFilter(watched, event)) return true;
    if (SB && watched == SB->viewport() && event->type() == QEvent::Resize) FormResize();
    if (SB && (watched == SB->viewport() || watched == SBClient) &&
        event->type() == QEvent::MouseButtonDblClick) {
        tbPropClick();
        return true;
    }
    if (m_editor && m_editor->HandleEvent(watched, event)) return true;
    if (std::find(Bars.begin(), Bars.end(), watched) != Bars.end()) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                UpdateMinimumSize();
                break;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TFMain::GridShown() const {
    return Action(TCommand::Grid)->isChecked();
}

void TFMain::RelayoutArea() {
    TWaitCursor wait;
    pArea->hide();
    pArea->SetAreaSize(Document.Area.cells.ColCount(), Document.Area.cells.RowCount(),
                       Appearance.AnimalSize);
    pArea->move(0, 0);
    ApplyAccessibleTexts();  // the description tells the size
    // An unreadable background leaves the Area painted without it.
    pArea->RepaintArea(Document.Area.cells, false, Appearance, AgeStart, GridShown());
    pArea->FlushUpdates();
    FormResize();
    pArea->show();
    m_zoom->UpdateLimits();
    m_editor->KeepSelectionInside();
}

void TFMain::FormResize() {
    PlaceIndicator();
    if (!SB || !pArea || Document.Area.cells.IsEmpty()) return;
    const QSize client = SB->viewport()->size();
    const QSize panel = pArea->size();
    const QPoint pos = CentredPanelPos(client, panel);
    // The client grows to hold the panel with its margin, so the box scrolls.
    SBClient->resize(std::max(client.width(), pos.x() + panel.width() + 2),
                     std::max(client.height(), pos.y() + panel.height() + 2));
    pArea->move(pos);
}

void TFMain::tbRefreshClick() {
    const auto undo = UndoSteps.Step();
    pArea->RepaintArea(Document.Area.cells, true, Appearance, AgeStart, GridShown());
    pArea->FlushUpdates();
}

void TFMain::miGridClick() {
    Action(TCommand::Grid)->setChecked(!Action(TCommand::Grid)->isChecked());
    pArea->DrawGrid(Appearance);
    pArea->ScheduleUpdate();
    m_editor->RedrawFloatingGrid();
}

void TFMain::tbGridClick() {
    // The button (and the menu item: one action) toggled itself already.
    miGridClick();
    Action(TCommand::Grid)->setChecked(!Action(TCommand::Grid)->isChecked());
}

}  // namespace vorb

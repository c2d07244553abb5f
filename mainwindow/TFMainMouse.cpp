// SPDX-License-Identifier: MIT
// Drawing and erasing with the mouse, the selection, and the tools.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "AreaGeometry.h"
#include "TFMain.h"

namespace vorb {

void TFMain::CreateEditing() {
    sSelect = new TSelectionShape(pArea);
    iCopy = new TAreaWidget(pArea);
    iCopy->setCursor(Qt::SizeAllCursor);
    iCopy->hide();
    sSelect->raise();  // in front of the floating image, which it passes its events to
    for (QWidget* w : {static_cast<QWidget*>(pArea), static_cast<QWidget*>(sSelect),
                       static_cast<QWidget*>(iCopy)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Every key release in the window ends erasing, whichever control has the focus.
    qApp->installEventFilter(this);
}

// Translates the Qt events of the Area image, the selection shape and the
// floating image into their handlers.
bool TFMain::AreaMouseEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) FormKeyUp();
        return false;
    }
    if (event->type() == QEvent::KeyPress && m_zoom && m_zoom->IsViewWidget(watched)) {
        // The keyboard's way to the context menu, whatever the right button does.
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
            (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
            OpenAreaMenu(KeyboardMenuPoint());
            return true;
        }
        return false;
    }
    if (watched != pArea && watched != sSelect && watched != iCopy) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            break;
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            if (menu->reason() == QContextMenuEvent::Keyboard) {
                OpenAreaMenu(KeyboardMenuPoint());
            } else if (watched != iCopy && PopupOn) {
                OpenAreaMenu(menu->globalPos());
            }
            return true;
        }
        default:
            return false;
    }
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint p = e->position().toPoint();
    const TShiftState shift = ShiftStateOf(*e);
    const bool press =
        event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease;
    if (watched == pArea) {
        // A press or release may come without a move before it (the box
        // scrolled under a still pointer): it is the last mouse position too.
        if (event->type() != QEvent::MouseMove) TrackMouse(p.x(), p.y());
        if (press) {
            // A click is a left press and release on the image; a double
            // click's second press starts none.
            m_leftPressedOnArea =
                e->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress;
            iAreaMouseDown(ButtonOf(*e), shift, p.x(), p.y());
        } else if (event->type() == QEvent::MouseMove) {
            iAreaMouseMove(shift, p.x(), p.y());
        } else {
            if (e->button() == Qt::LeftButton && m_leftPressedOnArea && pArea->rect().contains(p)) {
                m_leftPressedOnArea = false;
                iAreaClick();
            }
            iAreaMouseUp(ButtonOf(*e), shift, p.x(), p.y());
        }
    } else if (watched == sSelect) {
        if (press) {
            sSelectMouseDown(ButtonOf(*e), shift, p.x(), p.y());
        } else if (event->type() == QEvent::MouseMove) {
            sSelectMouseMove(shift, p.x(), p.y());
        } else {
            sSelectMouseUp(ButtonOf(*e), shift, p.x(), p.y());
        }
    } else {
        if (press) {
            iCopyMouseDown(ButtonOf(*e), shift, p.x(), p.y());
        } else if (event->type() == QEvent::MouseMove) {
            iCopyMouseMove(shift, p.x(), p.y());
        }
    }
    return true;
}

void TFMain::DropFloatingRegion() {
    if (!FloatingShown()) return;
    Deleting = false;  // as after a plain left press, which drops it
    DropRegion();
}

void TFMain::iAreaMouseDown(TMouseButton, TShiftState shift, int x, int y) {
    UndoSteps.Start();
    Deleting = (shift.Alt && PopupOn) || (shift.Right && !PopupOn);
    if (FloatingShown()) {
        DropRegion();
        return;
    }
    // A selection shown anew starts empty at the press: one that no press
    // stretches (the middle button, the right one opening the menu) then
    // selects nothing instead of bringing back an old or never made outline.
    if (SelectTool() && !SelectionVisible()) sSelect->SetRect(QRect(x, y, 0, 0));
    sSelect->setVisible(SelectTool());
    // A right press makes no click, so erasing with it acts at once.
    if (Deleting && !PopupOn) iAreaClick();
    if (SelectionVisible()) {
        SelectAnchor = {x, y};
        iAreaMouseMove(shift, x, y);
        if (sSelect->width() == 0 || sSelect->height() == 0) sSelect->hide();
        EnableSelectionCommands(SelectionVisible());
    }
}

void TFMain::TrackMouse(int x, int y) {
    const int pitch = Pitch(Appearance.AnimalSize);
    LastMouse = {std::clamp(x, 0, Document.Area.cells.ColCount() * pitch),
                 std::clamp(y, 0, Document.Area.cells.RowCount() * pitch)};
}

void TFMain::iAreaMouseMove(TShiftState shift, int x, int y) {
    TrackMouse(x, y);
    if (!(shift.Left || (shift.Right && Deleting))) return;
    if (SelectTool()) {
        // While a region floats the selection marks it (a drag begun before
        // a Paste must not reshape it).
        if (!FloatingShown()) StretchSelection(LastMouse.x(), LastMouse.y());
    } else {
        iAreaClick();
    }
}

void TFMain::iAreaMouseUp(TMouseButton, TShiftState, int, int) {
    const auto undo = UndoSteps.Step();
    EnableSelectionCommands(SelectionVisible());
}

void TFMain::iAreaClick() {
    if (SelectTool()) return;
    const QPoint cell = PixelToCell(LastMouse.x(), LastMouse.y(), Appearance.AnimalSize);
    const int c = cell.x();
    const int r = cell.y();
    const bool changed =
        Deleting ? Document.EraseCell(c, r, AreaPainter()) : Document.DrawCell(c, r, AreaPainter());
    if (!changed) return;
    pArea->ScheduleUpdate();
    ShowCounters();
}

void TFMain::StretchSelection(int x, int y) {
    int ax = SelectAnchor.x();
    int ay = SelectAnchor.y();
    if (ax > x) std::swap(ax, x);
    if (ay > y) std::swap(ay, y);
    const int p = Pitch(Appearance.AnimalSize);
    // Integer division truncates toward zero, so pixel 0 counts as cell 0.
    const int left = p * ((ax - 1) / p);
    const int top = p * ((ay - 1) / p);
    const int right = p * ((x - 1) / p + 1) + 1;
    const int bottom = p * ((y - 1) / p + 1) + 1;
    sSelect->SetRect(QRect(left, top, right - left, bottom - top));
}

void TFMain::sSelectMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (FloatingShown()) {
        iCopyMouseDown(button, shift, x, y);
        return;
    }
    // The middle button and a right press that opens the context menu leave
    // the selection as it is: the menu's commands act on it.
    if (button == TMouseButton::Middle || (button == TMouseButton::Right && PopupOn)) return;
    // The selection lies on the Area: its presses decide erasing like the Area's own.
    Deleting = (shift.Alt && PopupOn) || (shift.Right && !PopupOn);
    SelectAnchor = {x + sSelect->x(), y + sSelect->y()};
    sSelect->SetRect(QRect(SelectAnchor, QSize(0, 0)));
}

void TFMain::sSelectMouseMove(TShiftState shift, int x, int y) {
    if (FloatingShown()) {
        sSelect->setCursor(Qt::SizeAllCursor);
        iCopyMouseMove(shift, x, y);
        return;
    }
    sSelect->unsetCursor();
    iAreaMouseMove(shift, x + sSelect->x(), y + sSelect->y());
}

void TFMain::sSelectMouseUp(TMouseButton, TShiftState, int, int) {
    if (sSelect->width() == 0 || sSelect->height() == 0) sSelect->hide();
    EnableSelectionCommands(SelectionVisible());
}

void TFMain::miEditClick() {
    Action(TCommand::Edit)->setChecked(true);
    iAreaMouseDown(TMouseButton::Left, kLeftHeld, 0, 0);
    EnableSelectionCommands(SelectionVisible());
}

void TFMain::miSelectClick() {
    Action(TCommand::Select)->setChecked(true);
}

void TFMain::miSelAllClick() {
    miSelectClick();
    const int w = pArea->width();
    const int h = pArea->height();
    // A floating region is dropped first; the whole Area is selected after it.
    DropFloatingRegion();
    iAreaMouseDown(TMouseButton::Left, kLeftHeld, 0, 0);
    iAreaMouseMove(kLeftHeld, w, h);
}

void TFMain::PopupMenu1Popup() {
    EnableSelectionCommands(false);
}

void TFMain::OpenAreaMenu(QPoint at) {
    PopupMenu1Popup();
    AreaMenu->exec(at);
}

QPoint TFMain::KeyboardMenuPoint() const {
    const QWidget* view = SB->viewport();
    const QRect inView = QRect(pArea->mapFrom(view, QPoint(0, 0)), view->size()) & pArea->rect();
    if (inView.isEmpty()) return view->mapToGlobal(view->rect().center());
    QRect around = inView;
    if (SelectionVisible()) {
        const QRect selected = sSelect->geometry() & inView;
        if (!selected.isEmpty()) around = selected;
    }
    return pArea->mapToGlobal(around.center());
}

void TFMain::FormKeyUp() {
    Deleting = false;
}

void TFMain::EnableSelectionCommands(bool value) {
    for (QAction* command :
         {Action(TCommand::Cut), Action(TCommand::Copy), Action(TCommand::Delete)})
        command->setEnabled(value);
}

}  // namespace vorb

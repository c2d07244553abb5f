// SPDX-License-Identifier: MIT
// Drawing and erasing with the mouse, the selection, and the tools.
#include "AreaEditor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "AreaGeometry.h"
#include "ZoomGeometry.h"

namespace vorb {

TAreaEditor::TAreaEditor(TDocument& document, TAppearance& appearance, TAreaWidget& area,
                         THooks hooks)
    : m_document(document), m_appearance(appearance), m_area(area), m_hooks(std::move(hooks)) {
    m_select = new TSelectionShape(&m_area);
    m_floating = new TAreaWidget(&m_area);
    m_floating->setCursor(Qt::SizeAllCursor);
    m_floating->hide();
    m_select->raise();  // in front of the floating image, which it passes its events to
    m_edit = m_hooks.Action(TCommand::Edit);
    m_selectTool = m_hooks.Action(TCommand::Select);
    m_selectionCommands = {m_hooks.Action(TCommand::Cut), m_hooks.Action(TCommand::Copy),
                           m_hooks.Action(TCommand::Delete)};
    m_paste = m_hooks.Action(TCommand::Paste);
    m_pastePattern = m_hooks.Action(TCommand::PastePattern);
}

bool TAreaEditor::HandleEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == m_area.window()) KeyReleased();
        return false;
    }
    if (event->type() == QEvent::KeyPress && m_hooks.IsViewWidget(watched)) {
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
    return MouseEvent(watched, event);
}

// Translates the Qt events of the Area image, the selection shape and the
// floating image into their handlers.
bool TAreaEditor::MouseEvent(QObject* watched, QEvent* event) {
    if (watched != &m_area && watched != m_select && watched != m_floating) return false;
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
            } else if (watched != m_floating && m_hooks.PopupOn()) {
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
    if (watched == &m_area) {
        // A press or release may come without a move before it (the box
        // scrolled under a still pointer): it is the last mouse position too.
        if (event->type() != QEvent::MouseMove) TrackMouse(p.x(), p.y());
        if (press) {
            // A click is a left press and release on the image; a double
            // click's second press starts none.
            m_leftPressedOnArea =
                e->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress;
            AreaPress(ButtonOf(*e), shift, p.x(), p.y());
        } else if (event->type() == QEvent::MouseMove) {
            AreaMove(shift, p.x(), p.y());
        } else {
            if (e->button() == Qt::LeftButton && m_leftPressedOnArea && m_area.rect().contains(p)) {
                m_leftPressedOnArea = false;
                AreaClick();
            }
            AreaRelease(ButtonOf(*e), shift, p.x(), p.y());
        }
    } else if (watched == m_select) {
        if (press) {
            SelectionPress(ButtonOf(*e), shift, p.x(), p.y());
        } else if (event->type() == QEvent::MouseMove) {
            SelectionMove(shift, p.x(), p.y());
        } else {
            SelectionRelease();
        }
    } else {
        if (press) {
            FloatingPress(p.x(), p.y());
        } else if (event->type() == QEvent::MouseMove) {
            FloatingMove(shift, p.x(), p.y());
        }
    }
    return true;
}

bool TAreaEditor::Erases(TShiftState shift) const {
    const bool popupOn = m_hooks.PopupOn();
    return (shift.Alt && popupOn) || (shift.Right && !popupOn);
}

bool TAreaEditor::SelectTool() const {
    return m_selectTool->isChecked();
}

void TAreaEditor::DropFloatingRegion() {
    if (!FloatingShown()) return;
    m_deleting = false;  // as after a plain left press, which drops it
    DropRegion();
}

void TAreaEditor::AreaPress(TMouseButton, TShiftState shift, int x, int y) {
    m_hooks.StartUndo();
    m_deleting = Erases(shift);
    if (FloatingShown()) {
        DropRegion();
        return;
    }
    // A selection shown anew starts empty at the press: one that no press
    // stretches (the middle button, the right one opening the menu) then
    // selects nothing instead of bringing back an old or never made outline.
    if (SelectTool() && !SelectionVisible()) m_select->SetRect(QRect(x, y, 0, 0));
    m_select->setVisible(SelectTool());
    // A right press makes no click, so erasing with it acts at once.
    if (m_deleting && !m_hooks.PopupOn()) AreaClick();
    if (SelectionVisible()) {
        m_selectAnchor = {x, y};
        AreaMove(shift, x, y);
        if (m_select->width() == 0 || m_select->height() == 0) m_select->hide();
        EnableSelectionCommands(SelectionVisible());
    }
}

void TAreaEditor::TrackMouse(int x, int y) {
    const int pitch = Pitch(m_appearance.AnimalSize);
    m_lastMouse = {std::clamp(x, 0, m_document.Area.cells.ColCount() * pitch),
                   std::clamp(y, 0, m_document.Area.cells.RowCount() * pitch)};
}

void TAreaEditor::AreaMove(TShiftState shift, int x, int y) {
    TrackMouse(x, y);
    if (!(shift.Left || (shift.Right && m_deleting))) return;
    if (SelectTool()) {
        // While a region floats the selection marks it (a drag begun before
        // a Paste must not reshape it).
        if (!FloatingShown()) StretchSelection(m_lastMouse.x(), m_lastMouse.y());
    } else {
        AreaClick();
    }
}

void TAreaEditor::AreaRelease(TMouseButton, TShiftState, int, int) {
    const auto undo = m_hooks.UndoStep();
    EnableSelectionCommands(SelectionVisible());
}

void TAreaEditor::AreaClick() {
    if (SelectTool()) return;
    const QPoint cell = PixelToCell(m_lastMouse.x(), m_lastMouse.y(), m_appearance.AnimalSize);
    const int c = cell.x();
    const int r = cell.y();
    const bool changed = m_deleting ? m_document.EraseCell(c, r, AreaPainter())
                                    : m_document.DrawCell(c, r, AreaPainter());
    if (!changed) return;
    m_area.ScheduleUpdate();
    emit cellsChanged();
}

void TAreaEditor::StretchSelection(int x, int y) {
    int ax = m_selectAnchor.x();
    int ay = m_selectAnchor.y();
    if (ax > x) std::swap(ax, x);
    if (ay > y) std::swap(ay, y);
    const int p = Pitch(m_appearance.AnimalSize);
    // Integer division truncates toward zero, so pixel 0 counts as cell 0.
    const int left = p * ((ax - 1) / p);
    const int top = p * ((ay - 1) / p);
    const int right = p * ((x - 1) / p + 1) + 1;
    const int bottom = p * ((y - 1) / p + 1) + 1;
    m_select->SetRect(QRect(left, top, right - left, bottom - top));
}

void TAreaEditor::SelectionPress(TMouseButton button, TShiftState shift, int x, int y) {
    if (FloatingShown()) {
        FloatingPress(x, y);
        return;
    }
    // The middle button and a right press that opens the context menu leave
    // the selection as it is: the menu's commands act on it.
    if (button == TMouseButton::Middle || (button == TMouseButton::Right && m_hooks.PopupOn()))
        return;
    // The selection lies on the Area: its presses decide erasing like the Area's own.
    m_deleting = Erases(shift);
    m_selectAnchor = {x + m_select->x(), y + m_select->y()};
    m_select->SetRect(QRect(m_selectAnchor, QSize(0, 0)));
}

void TAreaEditor::SelectionMove(TShiftState shift, int x, int y) {
    if (FloatingShown()) {
        m_select->setCursor(Qt::SizeAllCursor);
        FloatingMove(shift, x, y);
        return;
    }
    m_select->unsetCursor();
    AreaMove(shift, x + m_select->x(), y + m_select->y());
}

void TAreaEditor::SelectionRelease() {
    if (m_select->width() == 0 || m_select->height() == 0) m_select->hide();
    EnableSelectionCommands(SelectionVisible());
}

void TAreaEditor::ChooseEdit() {
    m_edit->setChecked(true);
    AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    EnableSelectionCommands(SelectionVisible());
}

void TAreaEditor::ChooseSelect() {
    m_selectTool->setChecked(true);
}

void TAreaEditor::SelectAll() {
    ChooseSelect();
    const int w = m_area.width();
    const int h = m_area.height();
    // A floating region is dropped first; the whole Area is selected after it.
    DropFloatingRegion();
    AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    AreaMove(kLeftHeld, w, h);
}

void TAreaEditor::OpenAreaMenu(QPoint at) {
    EnableSelectionCommands(false);
    m_hooks.OpenMenu(at);
}

QPoint TAreaEditor::KeyboardMenuPoint() const {
    const QWidget* view = m_hooks.Viewport();
    const QRect inView = QRect(m_area.mapFrom(view, QPoint(0, 0)), view->size()) & m_area.rect();
    if (inView.isEmpty()) return view->mapToGlobal(view->rect().center());
    QRect around = inView;
    if (SelectionVisible()) {
        const QRect selected = m_select->geometry() & inView;
        if (!selected.isEmpty()) around = selected;
    }
    return m_area.mapToGlobal(around.center());
}

void TAreaEditor::EnableSelectionCommands(bool value) {
    for (QAction* command : m_selectionCommands) command->setEnabled(value);
}

void TAreaEditor::KeepSelectionInside() {
    if (!SelectionVisible() || FloatingShown()) return;
    const QRect inside = m_select->Rect() & m_area.rect();
    const int p = Pitch(m_appearance.AnimalSize);
    if (inside.width() > p && inside.height() > p) {
        m_select->SetRect(inside);
    } else {
        m_select->hide();
        EnableSelectionCommands(false);
    }
}

void TAreaEditor::KeepCells(int from, int to) {
    auto zoomedPoint = [from, to](QPoint p) {
        return QPoint(ZoomedPixel(p.x(), from, to), ZoomedPixel(p.y(), from, to));
    };
    auto zoomedLine = [from, to](QPoint p) {
        return QPoint(ZoomedGridLine(p.x(), from, to), ZoomedGridLine(p.y(), from, to));
    };
    // A drag under way goes on over the same cells.
    m_select->SetRect(ZoomedSelection(m_select->Rect(), from, to));
    m_selectAnchor = zoomedPoint(m_selectAnchor);
    m_lastMouse = zoomedPoint(m_lastMouse);
    m_dragAnchor = zoomedPoint(m_dragAnchor);
    m_dragOrigin = zoomedLine(m_dragOrigin);
    if (FloatingShown()) m_floating->move(zoomedLine(m_floating->pos()));
}

void TAreaEditor::RedrawFloating() {
    if (!FloatingShown()) return;
    // The floating region stays over the same cells, redrawn at the new size.
    m_floating->SetAreaSize(m_document.Floating.ColCount(), m_document.Floating.RowCount(),
                            m_appearance.AnimalSize);
    m_select->SetRect(m_floating->geometry());
    PaintRegion();
}

}  // namespace vorb

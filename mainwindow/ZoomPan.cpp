// SPDX-License-Identifier: MIT
#include "ZoomPan.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "ZoomGeometry.h"

namespace vorb {

namespace {
// Changes the cell size, scrolls by wheel and drags the view, all on widgets it does not own.
// ZoomBy, Fit and Ctrl+wheel end in ZoomAbout, which calls the hooks in a fixed order around the
// new size and then sets the scroll bars. eventFilter keeps the state of a Space drag in three
// flags; after each change of m_spaceHeld or m_panning it calls ShowPanCursor, which derives the
// cursors from those two. The constructor installs no filter, so eventFilter sees just the objects
// this one is installed on.
constexpr int kWheelStep = 120;  // one notch of a wheel
}  // namespace

// The document and the appearance are held by reference and the widgets by plain pointer, so they
// must outlive this object. ZoomAbout calls all three hooks without testing them, so none may be
// empty.
TZoomPan::TZoomPan(TView view, const TDocument& document, TAppearance& appearance, THooks hooks,
                   QObject* parent)
    : QObject(parent),
      m_view(view),
      m_document(document),
      m_appearance(appearance),
      m_hooks(std::move(hooks)) {}

QList<QKeySequence> TZoomPan::ZoomInKeys() {
    // = is + without Shift.
    return {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::Key_Plus),
            QKeySequence(Qt::Key_Equal), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus),
            QKeySequence(Qt::ControlModifier | Qt::Key_Equal)};
}

QList<QKeySequence> TZoomPan::ZoomOutKeys() {
    return {QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::Key_Minus),
            QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)};
}

void TZoomPan::UpdateLimits() {
    // Two comparisons, despite the look of a template: the size may grow below kMaxAnimalSize and
    // shrink above 1, the same range ZoomAbout clamps to.
    emit LimitsChanged(m_appearance.AnimalSize<kMaxAnimalSize, m_appearance.AnimalSize> 1);
}

void TZoomPan::ZoomBy(int steps) {
    ZoomAbout(ZoomedAnimalSize(m_appearance.AnimalSize, steps),
              m_view.box->viewport()->rect().center());
}

void TZoomPan::Fit() {
    const TAnimals& cells = m_document.Area.cells;
    // maximumViewportSize is the viewport without scroll bars, so bars shown at the present size
    // do not make the fit smaller.
    ZoomAbout(FitAnimalSize(cells.ColCount(), cells.RowCount(), m_view.box->maximumViewportSize()),
              m_view.box->viewport()->rect().center());
}

void TZoomPan::ZoomAbout(int animalSize, QPoint viewportPoint) {
    const int from = m_appearance.AnimalSize;
    const int to = std::clamp(animalSize, 1, static_cast<int>(kMaxAnimalSize));
    // Nothing changes at either end of the range or without cells, and then no hook runs. Past
    // this line the Area has pixels, which the clamps to width() - 1 and height() - 1 rely on.
    if (to == from || m_document.Area.cells.IsEmpty()) return;
    QScrollArea* box = m_view.box;
    TAreaWidget* area = m_view.area;
    // The Area pixel under the point (the nearest one when it lies beside the
    // Area), and where that pixel will be.
    const QPoint onArea = area->mapFrom(box->viewport(), viewportPoint);
    // Worked out before relayout, while the Area still has its old place and size.
    const QPoint pixel(ZoomedPixel(std::clamp(onArea.x(), 0, area->width() - 1), from, to),
                       ZoomedPixel(std::clamp(onArea.y(), 0, area->height() - 1), from, to));
    // The order matters: keepCells runs while AnimalSize is still the old size, relayout reads the
    // new one, and redrawFloating needs the layout done.
    m_hooks.keepCells(from, to);
    m_appearance.AnimalSize = to;
    m_hooks.relayout();
    m_hooks.redrawFloating();
    QScrollBar* h = box->horizontalScrollBar();
    QScrollBar* v = box->verticalScrollBar();
    // The Area's position and the bars' maximums are read after relayout, so they belong to the
    // new size.
    h->setValue(ZoomScroll(pixel.x(), area->x(), viewportPoint.x(), h->maximum()));
    v->setValue(ZoomScroll(pixel.y(), area->y(), viewportPoint.y(), v->maximum()));
}

bool TZoomPan::IsViewWidget(const QObject* watched) const {
    const TView& v = m_view;
    return watched == v.box->viewport() || watched == v.client || watched == v.area ||
           watched == v.selection || watched == v.floating;
}

void TZoomPan::ShowPanCursor() {
    const TView& v = m_view;
    // A drag under way wins over Space merely held, so the closed hand shows while both flags are
    // set.
    if (m_panning || m_spaceHeld) {
        const QCursor hand(m_panning ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
        for (QWidget* w : {v.box->viewport(), v.client, static_cast<QWidget*>(v.area),
                           static_cast<QWidget*>(v.selection), static_cast<QWidget*>(v.floating)})
            w->setCursor(hand);
        return;
    }
    for (QWidget* w : {v.box->viewport(), v.client, static_cast<QWidget*>(v.area)})
        w->unsetCursor();
    // As the floating region and the selection over it show themselves.
    v.floating->setCursor(Qt::SizeAllCursor);
    // With a floating region shown, the selection lies over it and takes the same move cursor;
    // otherwise it goes back to its inherited one.
    if (v.floating->isVisible()) {
        v.selection->setCursor(Qt::SizeAllCursor);
    } else {
        v.selection->unsetCursor();
    }
}

bool TZoomPan::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            // Space counts for each widget of the view's window, not only the view's own; other
            // windows keep theirs.
            if (key->key() != Qt::Key_Space || !widget || widget->window() != m_view.box->window())
                return false;
            if (event->type() == QEvent::KeyPress) {
                // Auto-repeat sends more presses while Space is down. They are taken as well but
                // change nothing.
                if (!m_spaceHeld) {
                    m_spaceHeld = true;
                    ShowPanCursor();
                }
                // Space belongs to the hand: no focused button or box acts on it.
                return true;
            }
            // A held key can also send releases marked as auto-repeat; acting on those would end
            // the drag while Space is still down.
            if (!key->isAutoRepeat() && m_spaceHeld) {
                m_spaceHeld = false;
                // m_panGesture stays set, so the moves and the button release that follow are
                // still taken and do not reach the window as drawing.
                m_panning = false;  // the rest of the drag does nothing
                ShowPanCursor();
            }
            return false;  // every key release still ends erasing
        }
        case QEvent::WindowDeactivate:
            // Space released elsewhere is never seen here.
            if (watched == m_view.box->window() && (m_spaceHeld || m_panning)) {
                m_spaceHeld = false;
                m_panning = false;
                ShowPanCursor();
            }
            return false;
        case QEvent::Wheel: {
            // Taken by the first widget of the view it reaches, whether the
            // pointer is over the Area or beside it.
            if (!IsViewWidget(watched)) return false;
            auto* wheel = static_cast<QWheelEvent*>(event);
            const Qt::KeyboardModifiers keys = wheel->modifiers();
            const QPoint delta = wheel->angleDelta();
            wheel->accept();
            if (keys & Qt::ControlModifier) {
                // Fine wheels send parts of a notch, which add up here: turns of 50, 50 and 50
                // make 150, one step with 30 kept. Division cuts towards zero, so -150 gives -1
                // and keeps -30.
                m_zoomWheel += delta.y();
                const int steps = m_zoomWheel / kWheelStep;
                m_zoomWheel -= steps * kWheelStep;
                if (steps != 0) {
                    // The event's own position is relative to whichever widget got it, so the
                    // global one is mapped to the viewport, as ZoomAbout expects.
                    const QPoint at =
                        m_view.box->viewport()->mapFromGlobal(wheel->globalPosition()).toPoint();
                    ZoomAbout(ZoomedAnimalSize(m_appearance.AnimalSize, steps), at);
                }
            } else if ((keys & Qt::ShiftModifier) && std::abs(delta.y()) > std::abs(delta.x())) {
                // The turn scrolls sideways as far as it would scroll down.
                QWheelEvent sideways(wheel->position(), wheel->globalPosition(),
                                     wheel->pixelDelta().transposed(), delta.transposed(),
                                     wheel->buttons(), keys & ~Qt::ShiftModifier, wheel->phase(),
                                     wheel->inverted(), wheel->source(), wheel->pointingDevice());
                // The copy has x and y swapped, so (0, 120) arrives as (120, 0), and lacks Shift,
                // which a scroll bar takes as paging. The bars are not view widgets, so an event
                // sent to one is not caught here again.
                QCoreApplication::sendEvent(m_view.box->horizontalScrollBar(), &sideways);
            } else {
                // As the scroll box itself does: the bar of the turn's direction.
                QCoreApplication::sendEvent(std::abs(delta.x()) > std::abs(delta.y())
                                                ? m_view.box->horizontalScrollBar()
                                                : m_view.box->verticalScrollBar(),
                                            wheel);
            }
            // Taken even when no whole step was reached; passed on, the turn would scroll the box
            // a second time.
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (!IsViewWidget(watched) || !(m_spaceHeld || m_panGesture)) return false;
            // A further button pressed during the drag is taken without moving its starting point.
            if (!m_panGesture) {
                m_panGesture = true;
                m_panning = true;
                // Global, because the Area moves under the pointer as the view scrolls and local
                // positions would shift with it.
                m_panFrom = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                m_panScroll = {m_view.box->horizontalScrollBar()->value(),
                               m_view.box->verticalScrollBar()->value()};
                ShowPanCursor();
            }
            return true;  // nothing is drawn or selected, no Properties open
        }
        case QEvent::MouseMove: {
            if (!IsViewWidget(watched) || !(m_spaceHeld || m_panGesture)) return false;
            if (m_panning) {
                const QPoint moved =
                    static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_panFrom;
                // Reckoned from the press, not from the last move: a bar at 100 with the pointer
                // 30 to the right goes to 70. Hitting a bar's end so leaves no offset when the
                // pointer comes back.
                m_view.box->horizontalScrollBar()->setValue(m_panScroll.x() - moved.x());
                m_view.box->verticalScrollBar()->setValue(m_panScroll.y() - moved.y());
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!IsViewWidget(watched) || !m_panGesture) return false;
            // buttons() no longer holds the one just released, so with two pressed the gesture
            // lasts until both are up.
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
                m_panGesture = false;
                m_panning = false;
                ShowPanCursor();
            }
            return true;
        case QEvent::ContextMenu:
            // Taken under Space so that the right button opens no menu during a drag.
            return IsViewWidget(watched) && (m_spaceHeld || m_panGesture);
        default:
            return false;
    }
}

}  // namespace vorb

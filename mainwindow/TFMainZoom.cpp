// SPDX-License-Identifier: MIT
// Zooming the Area view (the cell size) and moving it by hand.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "TFMain.h"
#include "ZoomGeometry.h"

namespace vorb {

namespace {
constexpr int kWheelStep = 120;  // one notch of a wheel
}  // namespace

void TFMain::CreateZoom() {
    // The standard key first (the menu shows it), then the plain keys, = (+
    // without Shift) and the keypad's.
    miZoomIn->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::Key_Plus),
                            QKeySequence(Qt::Key_Equal),
                            QKeySequence(Qt::KeypadModifier | Qt::Key_Plus),
                            QKeySequence(Qt::ControlModifier | Qt::Key_Equal)});
    miZoomOut->setShortcuts({QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::Key_Minus),
                             QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)});
    EnableZoomCommands();
}

void TFMain::EnableZoomCommands() {
    miZoomIn->setEnabled(Appearance.AnimalSize < kMaxAnimalSize);
    miZoomOut->setEnabled(Appearance.AnimalSize > 1);
}

void TFMain::ZoomBy(int steps) {
    ZoomAbout(ZoomedAnimalSize(Appearance.AnimalSize, steps), SB->viewport()->rect().center());
}

void TFMain::miFitClick() {
    ZoomAbout(FitAnimalSize(Document.Area.cells.ColCount(), Document.Area.cells.RowCount(),
                            SB->maximumViewportSize()),
              SB->viewport()->rect().center());
}

void TFMain::ZoomAbout(int animalSize, QPoint viewportPoint) {
    const int from = Appearance.AnimalSize;
    const int to = std::clamp(animalSize, 1, static_cast<int>(kMaxAnimalSize));
    if (to == from || Document.Area.cells.IsEmpty()) return;
    // The Area pixel under the point (the nearest one when it lies beside the
    // Area), and where that pixel will be.
    const QPoint onArea = pArea->mapFrom(SB->viewport(), viewportPoint);
    const QPoint pixel(ZoomedPixel(std::clamp(onArea.x(), 0, pArea->width() - 1), from, to),
                       ZoomedPixel(std::clamp(onArea.y(), 0, pArea->height() - 1), from, to));
    m_editor->KeepCells(from, to);
    Appearance.AnimalSize = to;
    RelayoutArea();
    m_editor->RedrawFloating();
    QScrollBar* h = SB->horizontalScrollBar();
    QScrollBar* v = SB->verticalScrollBar();
    h->setValue(ZoomScroll(pixel.x(), pArea->x(), viewportPoint.x(), h->maximum()));
    v->setValue(ZoomScroll(pixel.y(), pArea->y(), viewportPoint.y(), v->maximum()));
}

bool TFMain::IsViewWidget(const QObject* watched) const {
    if (!SB) return false;
    if (watched == SB->viewport() || watched == SBClient || watched == pArea) return true;
    const auto own = m_editor->Widgets();
    return std::find(own.begin(), own.end(), watched) != own.end();
}

void TFMain::ShowPanCursor() {
    if (m_panning || m_spaceHeld) {
        const QCursor hand(m_panning ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
        for (QWidget* w : {SB->viewport(), SBClient, static_cast<QWidget*>(pArea)})
            w->setCursor(hand);
        for (QWidget* w : m_editor->Widgets()) w->setCursor(hand);
        return;
    }
    for (QWidget* w : {SB->viewport(), SBClient, static_cast<QWidget*>(pArea)}) w->unsetCursor();
    m_editor->ShowOwnCursors();
}

bool TFMain::ZoomEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (key->key() != Qt::Key_Space || !widget || widget->window() != this) return false;
            if (event->type() == QEvent::KeyPress) {
                if (!m_spaceHeld) {
                    m_spaceHeld = true;
                    ShowPanCursor();
                }
                // Space belongs to the hand: no focused button or box acts on it.
                return true;
            }
            if (!key->isAutoRepeat() && m_spaceHeld) {
                m_spaceHeld = false;
                m_panning = false;  // the rest of the drag does nothing
                ShowPanCursor();
            }
            return false;  // every key release still ends erasing
        }
        case QEvent::WindowDeactivate:
            // Space released elsewhere is never seen here.
            if (watched == this && (m_spaceHeld || m_panning)) {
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
                m_zoomWheel += delta.y();
                const int steps = m_zoomWheel / kWheelStep;
                m_zoomWheel -= steps * kWheelStep;
                if (steps != 0) {
                    const QPoint at =
                        SB->viewport()->mapFromGlobal(wheel->globalPosition()).toPoint();
                    ZoomAbout(ZoomedAnimalSize(Appearance.AnimalSize, steps), at);
                }
            } else if ((keys & Qt::ShiftModifier) && std::abs(delta.y()) > std::abs(delta.x())) {
                // The turn scrolls sideways as far as it would scroll down.
                QWheelEvent sideways(wheel->position(), wheel->globalPosition(),
                                     wheel->pixelDelta().transposed(), delta.transposed(),
                                     wheel->buttons(), keys & ~Qt::ShiftModifier, wheel->phase(),
                                     wheel->inverted(), wheel->source(), wheel->pointingDevice());
                QCoreApplication::sendEvent(SB->horizontalScrollBar(), &sideways);
            } else {
                // As the scroll box itself does: the bar of the turn's direction.
                QCoreApplication::sendEvent(std::abs(delta.x()) > std::abs(delta.y())
                                                ? SB->horizontalScrollBar()
                                                : SB->verticalScrollBar(),
                                            wheel);
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (!IsViewWidget(watched) || !(m_spaceHeld || m_panGesture)) return false;
            if (!m_panGesture) {
                m_panGesture = true;
                m_panning = true;
                m_panFrom = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                m_panScroll = {SB->horizontalScrollBar()->value(),
                               SB->verticalScrollBar()->value()};
                ShowPanCursor();
            }
            return true;  // nothing is drawn or selected, no Properties open
        }
        case QEvent::MouseMove: {
            if (!IsViewWidget(watched) || !(m_spaceHeld || m_panGesture)) return false;
            if (m_panning) {
                const QPoint moved =
                    static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_panFrom;
                SB->horizontalScrollBar()->setValue(m_panScroll.x() - moved.x());
                SB->verticalScrollBar()->setValue(m_panScroll.y() - moved.y());
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!IsViewWidget(watched) || !m_panGesture) return false;
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
                m_panGesture = false;
                m_panning = false;
                ShowPanCursor();
            }
            return true;
        case QEvent::ContextMenu:
            return IsViewWidget(watched) && (m_spaceHeld || m_panGesture);
        default:
            return false;
    }
}

}  // namespace vorb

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
    EnableZoomCommands();
}

void TFMain::EnableZoomCommands() {
    Action(TCommand::ZoomIn)->setEnabled(Appearance.AnimalSize < kMaxAnimalSize);
    Action(TCommand::ZoomOut)->setEnabled(Appearance.AnimalSize > 1);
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
    auto zoomedPoint = [from, to](QPoint p) {
        return QPoint(ZoomedPixel(p.x(), from, to), ZoomedPixel(p.y(), from, to));
    };
    auto zoomedLine = [from, to](QPoint p) {
        return QPoint(ZoomedGridLine(p.x(), from, to), ZoomedGridLine(p.y(), from, to));
    };
    // What the mouse handlers keep in Area pixels keeps its cells, so a drag
    // under way goes on over the same cells.
    sSelect->SetRect(ZoomedSelection(sSelect->Rect(), from, to));
    SelectAnchor = zoomedPoint(SelectAnchor);
    LastMouse = zoomedPoint(LastMouse);
    DragAnchor = zoomedPoint(DragAnchor);
    DragOrigin = zoomedLine(DragOrigin);
    const QPoint floatingAt = zoomedLine(iCopy->pos());

    Appearance.AnimalSize = to;
    RelayoutArea();
    if (FloatingShown()) {
        // The floating region stays over the same cells, redrawn at the new size.
        iCopy->SetAreaSize(Document.Floating.ColCount(), Document.Floating.RowCount(), to);
        iCopy->move(floatingAt);
        sSelect->SetRect(iCopy->geometry());
        PaintRegion();
    }
    QScrollBar* h = SB->horizontalScrollBar();
    QScrollBar* v = SB->verticalScrollBar();
    h->setValue(ZoomScroll(pixel.x(), pArea->x(), viewportPoint.x(), h->maximum()));
    v->setValue(ZoomScroll(pixel.y(), pArea->y(), viewportPoint.y(), v->maximum()));
}

bool TFMain::IsViewWidget(const QObject* watched) const {
    return SB && (watched == SB->viewport() || watched == SBClient || watched == pArea ||
                  watched == sSelect || watched == iCopy);
}

void TFMain::ShowPanCursor() {
    if (m_panning || m_spaceHeld) {
        const QCursor hand(m_panning ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
        for (QWidget* w : {SB->viewport(), SBClient, static_cast<QWidget*>(pArea),
                           static_cast<QWidget*>(sSelect), static_cast<QWidget*>(iCopy)})
            w->setCursor(hand);
        return;
    }
    for (QWidget* w : {SB->viewport(), SBClient, static_cast<QWidget*>(pArea)}) w->unsetCursor();
    // As the floating region and the selection over it show themselves.
    iCopy->setCursor(Qt::SizeAllCursor);
    if (FloatingShown()) {
        sSelect->setCursor(Qt::SizeAllCursor);
    } else {
        sSelect->unsetCursor();
    }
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

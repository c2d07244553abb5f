// SPDX-License-Identifier: MIT
// Zoom and pan of the Area view: the cell size from the keys, the menu and
// Ctrl+wheel, Fit Area, Shift+wheel scrolling sideways, and dragging the view
// with Space held.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QScrollArea>
#include <functional>

#include "Appearance.h"
#include "AreaWidget.h"
#include "SelectionShape.h"
#include "TDocument.h"

namespace vorb {

class TZoomPan : public QObject {
    Q_OBJECT
public:
    // The widgets of the view: the scroll box, its client, the Area on it and
    // the selection and floating region over the Area.
    struct TView {
        QScrollArea* box = nullptr;
        QWidget* client = nullptr;
        TAreaWidget* area = nullptr;
        TSelectionShape* selection = nullptr;
        TAreaWidget* floating = nullptr;
    };
    // What a change of the cell size asks of the rest of the window.
    struct THooks {
        // Before it: what the mouse keeps in Area pixels (the selection, the
        // drag's anchors, a shown floating region's place) keeps its cells.
        std::function<void(int fromSize, int toSize)> keepCells;
        // The Area laid out and painted at the appearance's new size.
        std::function<void()> relayout;
        // After the layout: a shown floating region redrawn at the new size.
        std::function<void()> redrawFloating;
    };

    TZoomPan(TView view, const TDocument& document, TAppearance& appearance, THooks hooks,
             QObject* parent = nullptr);

    // The keys of Zoom In and Zoom Out: the standard one first (the menu
    // shows it), then the plain keys and the keypad's.
    static QList<QKeySequence> ZoomInKeys();
    static QList<QKeySequence> ZoomOutKeys();

    // One step in (1) or out (-1) about the middle of the view.
    void ZoomBy(int steps);
    // The largest size that shows the whole Area in the view.
    void Fit();
    // Sets AnimalSize as Properties would and scrolls so that the cell under
    // `viewportPoint` stays there; a shown selection and floating region keep
    // their cells.
    void ZoomAbout(int animalSize, QPoint viewportPoint);
    // Tells whether the size may grow and shrink (LimitsChanged).
    void UpdateLimits();
    // The view's widgets, where the wheel and a Space drag act.
    bool IsViewWidget(const QObject* watched) const;
    // Wheel, Space and the mouse events of a Space drag, seen before the
    // window's own handlers; true when taken.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void LimitsChanged(bool canZoomIn, bool canZoomOut);

private:
    // The open hand while Space is held, the closed one while it drags the
    // view, else each view widget's own cursor.
    void ShowPanCursor();

    TView m_view;
    const TDocument& m_document;
    TAppearance& m_appearance;
    THooks m_hooks;
    int m_zoomWheel = 0;        // wheel turn not yet a whole step
    bool m_spaceHeld = false;   // Space is down in the window
    bool m_panGesture = false;  // a press made under Space, until its release
    bool m_panning = false;     // the gesture moves the view (Space still down)
    QPoint m_panFrom;           // the pointer at the press, global
    QPoint m_panScroll;         // the scroll bars' values at the press
};

}  // namespace vorb

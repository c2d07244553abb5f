// SPDX-License-Identifier: MIT
#include "SelectionShape.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace vorb {

TSelectionShape::TSelectionShape(QWidget* parent) : QWidget(parent) {
    // Only the outline is drawn; the Area shows through the inside.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAutoFillBackground(false);
    // Nothing is selected until a press makes a selection.
    setGeometry(0, 0, 0, 0);
    hide();
}

void TSelectionShape::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Every other pixel of the one-pixel outline is inverted, so it shows on
    // any colour. Only the dots inside the exposed part are drawn: the shape
    // can be as large as the whole Area.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QRect exposed = event->rect();
    const int w = width();
    const int h = height();
    auto dot = [&](int x, int y) { painter.drawRect(x, y, 1, 1); };
    const int x0 = std::max(0, exposed.left() & ~1);
    const int x1 = std::min(w - 1, exposed.right());
    const int y0 = std::max(2, exposed.top() & ~1);
    const int y1 = std::min(h - 2, exposed.bottom());
    const bool top = exposed.top() <= 0;
    const bool bottom = h > 1 && exposed.bottom() >= h - 1;
    const bool left = exposed.left() <= 0;
    const bool right = w > 1 && exposed.right() >= w - 1;
    for (int x = x0; x <= x1; x += 2) {
        if (top) dot(x, 0);
        if (bottom) dot(x, h - 1);
    }
    for (int y = y0; y <= y1; y += 2) {
        if (left) dot(0, y);
        if (right) dot(w - 1, y);
    }
}

}  // namespace vorb

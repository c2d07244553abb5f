// SPDX-License-Identifier: MIT
// The selection rectangle (sSelect): a dotted outline that inverts the pixels
// beneath it, laid over the Area panel. It carries its own mouse events; the
// main window handles them.
#pragma once

#include <QWidget>

namespace vorb {

class TSelectionShape : public QWidget {
    Q_OBJECT
public:
    explicit TSelectionShape(QWidget* parent = nullptr);

    // The rectangle in Area image pixels; right and bottom exclusive.
    void SetRect(const QRect& rect) { setGeometry(rect); }
    QRect Rect() const { return geometry(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorb

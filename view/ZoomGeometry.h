// SPDX-License-Identifier: MIT
// The arithmetic of zooming the Area view: which cell size a step or Fit
// gives, where pixels and selections of the Area image go at the new size,
// and where the scroll box must scroll so the pointer stays on its cell.
#pragma once

#include <QRect>
#include <QSize>

namespace vorb {

// AnimalSize after `steps` zoom steps (negative: out), kept within 1..kMaxAnimalSize.
int ZoomedAnimalSize(int animalSize, int steps);

// The largest AnimalSize at which a cols x rows Area image fits a scroll box
// whose client, without scroll bars, is `visible`: the panel keeps its 2-pixel
// margins on both sides, so nothing scrolls. 1 when none fits.
int FitAnimalSize(int cols, int rows, QSize visible);

// The pixel of the Area image at newSize that stands where `pixel` stood at
// oldSize: in the same cell, as far into it (grid lines count with the cell
// left of or above them, pixel 0 stays 0). Pixels left of or above the Area
// are taken as 0.
int ZoomedPixel(int pixel, int oldSize, int newSize);

// A grid line's pixel (a multiple of the pitch, also left of or above the
// Area) at newSize: the same line.
int ZoomedGridLine(int line, int oldSize, int newSize);

// A selection (or the floating region's outline) at newSize: the same cells,
// its edges on their grid lines. An empty rectangle stays empty at its
// zoomed corner.
QRect ZoomedSelection(const QRect& rect, int oldSize, int newSize);

// Along one axis: the scroll position that puts Area pixel `pixel` under the
// viewport position `pointer`, for a panel placed at `panelOffset` in the
// scroll box's client, kept within 0..maxScroll (at the edges the cell then
// lies off the pointer, toward the Area's edge).
int ZoomScroll(int pixel, int panelOffset, int pointer, int maxScroll);

}  // namespace vorb

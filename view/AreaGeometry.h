// SPDX-License-Identifier: MIT
// How cells map to pixels of the Area image and back, and where the Area
// panel sits in its scroll box.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vorb {

// Cells lie on a pitch of AnimalSize + 1 pixels; the extra pixel is the grid line.
constexpr int Pitch(int animalSize) {
    return animalSize + 1;
}

// The cell (column, row) holding pixel (x, y): (x - 1) / pitch truncated
// toward zero, so pixel 0 gives 0, a grid line belongs to the cell left of
// (above) it, and the first pixel of the cell k places left of the Area,
// -k * pitch + 1, gives -k.
QPoint PixelToCell(int x, int y, int animalSize);

// Top-left pixel of the cell's square.
QPoint CellToPixel(int column, int row, int animalSize);

// The cell's AnimalSize x AnimalSize square; never touches a grid line.
QRect CellRect(int column, int row, int animalSize);

// The Area image for cols x rows cells: one grid line more than cells each way.
QSize AreaImageSize(int cols, int rows, int animalSize);

// How far a grabbed floating region follows a pointer that went `moved`
// pixels since the grab, along one axis: whole cells, rounded toward zero,
// so never further than the pointer.
int DragStep(int moved, int animalSize);

// Left (or top) of the Area panel in a scroll box client of the given extent:
// centred when the panel leaves more than 4 pixels, else a 2-pixel margin and
// the box scrolls.
int CentredOffset(int clientExtent, int panelExtent);
QPoint CentredPanelPos(QSize client, QSize panel);

}  // namespace vorb

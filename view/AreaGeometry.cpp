// SPDX-License-Identifier: MIT
#include "AreaGeometry.h"

namespace vorb {

QPoint PixelToCell(int x, int y, int animalSize) {
    // Integer division truncates toward zero, exactly as truncating the real quotient.
    const int p = Pitch(animalSize);
    // At size 6 every x from -5 to 7 gives column 0 and 8 gives 1, so column 0 alone does not
    // prove the pixel is inside the Area.
    return {(x - 1) / p, (y - 1) / p};
}

QPoint CellToPixel(int column, int row, int animalSize) {
    const int p = Pitch(animalSize);
    return {column * p + 1, row * p + 1};
}

QRect CellRect(int column, int row, int animalSize) {
    return {CellToPixel(column, row, animalSize), QSize(animalSize, animalSize)};
}

QSize AreaImageSize(int cols, int rows, int animalSize) {
    const int p = Pitch(animalSize);
    return {p * cols + 1, p * rows + 1};
}

int DragStep(int moved, int animalSize) {
    const int p = Pitch(animalSize);
    // At size 6, 13 gives 7 and -13 gives -7.
    return p * (moved / p);
}

int CentredOffset(int clientExtent, int panelExtent) {
    // A spare of 4 takes the margin 2 and a spare of 5 gives 5 / 2 = 2, so the panel does not jump
    // where centring starts.
    return clientExtent > panelExtent + 4 ? (clientExtent - panelExtent) / 2 : 2;
}

QPoint CentredPanelPos(QSize client, QSize panel) {
    return {CentredOffset(client.width(), panel.width()),
            CentredOffset(client.height(), panel.height())};
}

}  // namespace vorb

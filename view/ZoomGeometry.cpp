// SPDX-License-Identifier: MIT
#include "ZoomGeometry.h"

#include <algorithm>

#include "Appearance.h"
#include "AreaGeometry.h"

namespace vorb {

int ZoomedAnimalSize(int animalSize, int steps) {
    return std::clamp(animalSize + steps, 1, static_cast<int>(kMaxAnimalSize));
}

int FitAnimalSize(int cols, int rows, QSize visible) {
    // Counting down makes the first size that fits the largest; size 1 is returned untested, as
    // the fallback.
    for (int size = kMaxAnimalSize; size > 1; --size) {
        const QSize image = AreaImageSize(cols, rows, size);
        if (image.width() + 4 <= visible.width() && image.height() + 4 <= visible.height())
            return size;
    }
    return 1;
}

int ZoomedPixel(int pixel, int oldSize, int newSize) {
    if (pixel <= 0) return 0;
    const int p = Pitch(oldSize);
    const int q = Pitch(newSize);
    const int cell = (pixel - 1) / p;
    // 0 .. p - 1 into the cell, the last being its grid line: both ends map
    // onto the same ends at the new size.
    const int into = pixel - 1 - cell * p;
    // With pitches 5 and 9, pixel 7 is 1 into cell 1 and lands on 9 + 1 + 1 * 8 / 4 = 12. The
    // division needs an old pitch above 1.
    return cell * q + 1 + into * (q - 1) / (p - 1);
}

int ZoomedGridLine(int line, int oldSize, int newSize) {
    // Dividing first gives a whole line index, exact for negative multiples too.
    return line / Pitch(oldSize) * Pitch(newSize);
}

QRect ZoomedSelection(const QRect& rect, int oldSize, int newSize) {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return {ZoomedPixel(rect.x(), oldSize, newSize), ZoomedPixel(rect.y(), oldSize, newSize), 0,
                0};
    }
    const int left = ZoomedGridLine(rect.x(), oldSize, newSize);
    const int top = ZoomedGridLine(rect.y(), oldSize, newSize);
    // The exclusive right edge is one past its grid line, so step back before scaling and forward
    // after. With pitches 5 and 9, x 5 and width 11 become 9 and 19.
    const int right = ZoomedGridLine(rect.x() + rect.width() - 1, oldSize, newSize) + 1;
    const int bottom = ZoomedGridLine(rect.y() + rect.height() - 1, oldSize, newSize) + 1;
    return {left, top, right - left, bottom - top};
}

int ZoomScroll(int pixel, int panelOffset, int pointer, int maxScroll) {
    // std::clamp needs ordered bounds, so a negative maxScroll counts as 0.
    return std::clamp(panelOffset + pixel - pointer, 0, std::max(0, maxScroll));
}

}  // namespace vorb

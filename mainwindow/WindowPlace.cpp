// SPDX-License-Identifier: MIT
#include "WindowPlace.h"

#include <algorithm>

namespace vorb {

namespace {
qint64 OverlapArea(const QRect& a, const QRect& b) {
    const QRect overlap = a.intersected(b);
    // Widened before multiplying, so the product is not computed in int.
    return overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
}

// The leading edge that keeps a span of length inside [first, first + room).
int Inside(int start, int length, int first, int room) {
    // Also keeps the clamp's bounds in order; otherwise start 1500, length 800 in 0 to 1920 gives
    // 1120.
    if (length >= room) return first;
    return std::clamp(start, first, first + room - length);
}
}  // namespace

QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens, const QSize& minimum) {
    if (screens.isEmpty()) return QRect(stored.topLeft(), stored.size().expandedTo(minimum));
    const QRect* screen = nullptr;
    qint64 best = 0;
    for (const QRect& candidate : screens) {
        const qint64 area = OverlapArea(stored, candidate);
        // Strictly greater: a tie keeps the earlier screen, and no overlap leaves screen null.
        if (area > best) {
            best = area;
            screen = &candidate;
        }
    }
    QRect place = stored;
    if (!screen) screen = &screens.constFirst();
    // The minimum is applied last, so it wins over a smaller screen.
    place.setSize(stored.size().boundedTo(screen->size()).expandedTo(minimum));
    // Resizing keeps the top left corner, so a place shrunk from the right can lose its overlap
    // and is centred too.
    if (!place.intersects(*screen)) place.moveCenter(screen->center());
    place.moveTopLeft({Inside(place.left(), place.width(), screen->left(), screen->width()),
                       Inside(place.top(), place.height(), screen->top(), screen->height())});
    return place;
}

}  // namespace vorb

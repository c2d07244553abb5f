// SPDX-License-Identifier: MIT
// Where the main window goes when it comes back at a stored place.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace vorb {

// The stored normal geometry kept on the screens (their available areas, the
// primary first): on the screen it overlaps most, or centred on the primary
// when it overlaps none; shrunk to that screen and moved wholly onto it, but
// never smaller than minimum. No screens: only the minimum applies.
QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens, const QSize& minimum);

}  // namespace vorb

// SPDX-License-Identifier: MIT
// Pictures drawn from the program's own vector resources.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace vorb {

// The resource ":/<path>" rendered at size logical pixels, sharp at the given
// device pixel ratio. A null pixmap if the resource is missing.
QPixmap ResourcePixmap(const QString& path, QSize size, qreal devicePixelRatio = 1.0);

}  // namespace vorb

// SPDX-License-Identifier: MIT
#include "Resources.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace vorb {

// Renders a vector resource into a transparent pixmap, rounding its pixel size up so that no part
// is cut: 15 logical pixels at ratio 1.5 make 22.5, hence 23.
QPixmap ResourcePixmap(const QString& path, QSize size, qreal devicePixelRatio) {
    QSvgRenderer renderer(QStringLiteral(":/") + path);
    if (!renderer.isValid()) return {};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                         static_cast<int>(std::ceil(size.height() * ratio))));
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap's ratio changes.
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace vorb

// SPDX-License-Identifier: MIT
#include "CommandIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>
#include <optional>
#include <utility>

namespace vorb {

namespace {

// Renders the picture anew for every pixel size asked, so that it stays sharp at
// any device pixel ratio. Modes other than Normal are derived from the Normal
// rendering by a pixmap icon, which applies the application's style to it.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QString path) : m_path(std::move(path)) {}

    // QIcon clones its engine when a shared icon is changed; the copy carries the path and any
    // known m_valid, so a checked resource is not checked again.
    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("vorb-svg"); }
    bool isNull() override { return !valid(); }

    // A vector picture fits any size, so the request is granted whole and not cut to one of
    // availableSizes.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (size.isEmpty()) return {};
        // The cache is shared by the whole program, hence the prefix and the path. The device
        // pixel ratio is not in the key because size already counts device pixels.
        const QString cacheKey = QStringLiteral("vorb-icon:%1:%2x%3:%4:%5")
                                     .arg(m_path)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(static_cast<int>(mode))
                                     .arg(static_cast<int>(state));
        QPixmap result;
        if (QPixmapCache::find(cacheKey, &result)) return result;
        if (mode == QIcon::Normal) {
            result = render(size);
        } else {
            // The inner call asks for Normal, which goes to render, so the recursion is one level
            // deep; it also leaves the Normal picture cached for the other modes.
            const QPixmap normal = pixmap(size, QIcon::Normal, state);
            if (normal.isNull()) return {};
            result = QIcon(normal).pixmap(size, 1.0, mode, state);
        }
        // A failed rendering is not cached; m_valid remembers it instead.
        if (!result.isNull()) QPixmapCache::insert(cacheKey, result);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // A 16x16 rectangle at ratio 1.5 asks for 24x24 pixels, which the ratio set below brings
        // back to 16x16 logical ones.
        const QSize pixels(static_cast<int>(std::lround(rect.width() * ratio)),
                           static_cast<int>(std::lround(rect.height() * ratio)));
        QPixmap picture = pixmap(pixels, mode, state);
        if (picture.isNull()) return;
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

private:
    QString resource() const { return QStringLiteral(":/") + m_path; }

    // Parsed only when first asked: a window builds many icons and shows few.
    bool valid() {
        if (!m_valid) m_valid = QSvgRenderer(resource()).isValid();
        return *m_valid;
    }

    QPixmap render(const QSize& size) {
        if (m_valid && !*m_valid) return {};
        QSvgRenderer renderer(resource());
        // Kept so that a later valid() need not parse the resource again.
        m_valid = renderer.isValid();
        if (!*m_valid) return {};
        QPixmap picture(size);
        // A new pixmap's contents are undefined, and the picture may not cover all of it.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        return picture;
    }

    QString m_path;
    std::optional<bool> m_valid;
};

}  // namespace

QIcon CommandIcon(const QString& path) {
    if (path.isEmpty()) return {};
    // The icon owns the engine. The resource is not opened here, so a bad path shows only when the
    // icon is asked.
    return QIcon(new SvgIconEngine(path));
}

}  // namespace vorb

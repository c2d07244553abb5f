// SPDX-License-Identifier: MIT
#include "AreaWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <vector>

namespace vorb {

namespace {

// One band of composed device pixels at most: bounds the paint's scratch
// memory (8 MiB) whatever the screen.
constexpr qint64 kBandDevicePixels = 2 * 1024 * 1024;

}  // namespace

TAreaWidget::TAreaWidget(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted from the picture; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(kDefaultUpdateInterval);
    connect(&m_updateTimer, &QTimer::timeout, this, &TAreaWidget::FlushUpdates);
    // This comes after the timer's set-up because SetAreaSize ends in ScheduleUpdate, which may
    // start the timer.
    SetAreaSize(0, 0, 6);
}

// The picture is resized first, since the widget takes its fixed size from it. The background
// stays as loaded for the earlier size until PrepareImage or RepaintArea reads it again.
void TAreaWidget::SetAreaSize(int cols, int rows, int animalSize) {
    m_picture.Resize(cols, rows, animalSize);
    setFixedSize(m_picture.Size());
    ScheduleUpdate();
}

bool TAreaWidget::LoadAreaPict(const TAppearance& appearance) {
    const bool wanted = appearance.Background && !appearance.BackgroundFile.empty();
    // A null background can mean that none was wanted or that the read failed; the result below is
    // false only for the second.
    m_areaPict = wanted ? LoadBackground(appearance, m_picture.Size()) : nullptr;
    return !wanted || m_areaPict != nullptr;
}

bool TAreaWidget::PrepareImage(const TAppearance& appearance, bool withGrid) {
    const bool laid = LoadAreaPict(appearance);
    m_picture.PrepareImage(appearance, withGrid, {m_areaPict, {}});
    ScheduleUpdate();
    return laid;
}

bool TAreaWidget::RepaintArea(TAnimals& cells, bool resetAges, const TAppearance& appearance,
                              std::int32_t ageStart, bool withGrid) {
    const bool laid = LoadAreaPict(appearance);
    m_picture.RepaintArea(cells, resetAges, appearance, ageStart, withGrid, {m_areaPict, {}});
    ScheduleUpdate();
    return laid;
}

void TAreaWidget::PaintCell(TAnimals& cells, int c, int r, const TAppearance& appearance,
                            std::int32_t ageStart) {
    m_picture.PaintCell(cells, c, r, appearance, ageStart);
    ScheduleUpdate();
}

void TAreaWidget::DrawGrid(const TAppearance& appearance) {
    m_picture.DrawGrid(appearance.GridColor);
    ScheduleUpdate();
}

void TAreaWidget::ScheduleUpdate(const QRect& changed) {
    // The union of two QRects is their bounding rectangle, so 6 x 6 changes at (0, 0) and (94, 94)
    // become one repaint of 100 x 100.
    m_pendingUpdate |= m_picture.TakeDirty() | changed;
    // A running timer is not restarted. Under a steady stream of changes a restart would put the
    // repaint off again and again; this way it comes one interval after the first change.
    if (!m_pendingUpdate.isEmpty() && !m_updateTimer.isActive()) m_updateTimer.start();
}

void TAreaWidget::FlushUpdates() {
    // Callers may flush before the interval is over, and the timeout still due would then be
    // needless.
    m_updateTimer.stop();
    m_pendingUpdate |= m_picture.TakeDirty();
    if (!m_pendingUpdate.isEmpty()) update(m_pendingUpdate);
    m_pendingUpdate = {};
}

int TAreaWidget::DeviceScale(qreal devicePixelRatio) {
    // The small addend keeps a ratio a hair below a whole number from losing a step: 1.9999999
    // gives 2, while 1.5 gives 1 and 0.75 is raised to 1.
    return std::max(1, static_cast<int>(std::floor(devicePixelRatio + 1e-6)));
}

void TAreaWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Whole device pixels per Area pixel and no smoothing: at a fractional
    // ratio Qt then repeats whole pixels rather than blending neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int scale = DeviceScale(painter.device()->devicePixelRatioF());
    std::vector<QRgb> scratch;
    for (const QRect& exposed : event->region()) {
        const QRect area = exposed & m_picture.Rect();
        if (area.isEmpty()) continue;
        const qint64 rowPixels = static_cast<qint64>(area.width()) * scale * scale;
        // An area 1000 wide at scale 2 takes 4000 device pixels per row, so a band has 524 rows.
        // At least one row is kept, or the loop below would not advance.
        const int bandRows = static_cast<int>(std::max<qint64>(1, kBandDevicePixels / rowPixels));
        for (int top = area.top(); top <= area.bottom(); top += bandRows) {
            const QRect band(area.left(), top, area.width(),
                             std::min(bandRows, area.bottom() + 1 - top));
            const int w = band.width() * scale;
            const int h = band.height() * scale;
            scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            m_picture.Compose(band, scale, scratch.data(), w);
            // The image borrows scratch without copying it, so it has to be drawn before the next
            // band overwrites the buffer.
            QImage image(reinterpret_cast<const uchar*>(scratch.data()), w, h,
                         static_cast<qsizetype>(w) * 4, QImage::Format_RGB32);
            // With this ratio the w x h image covers just the band's own width and height in
            // widget coordinates, so it can be placed at the band's corner unscaled.
            image.setDevicePixelRatio(scale);
            painter.drawImage(band.topLeft(), image);
        }
    }
}

}  // namespace vorb

// SPDX-License-Identifier: MIT
// The Area panel and image (pArea with iArea): a fixed-size widget showing a
// TAreaPicture, painting only what is exposed and coalescing screen updates.
#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

#include "AreaPicture.h"

namespace vorb {

class TAreaWidget : public QWidget {
    Q_OBJECT
public:
    // Screen updates wait this long so that many generations per frame cost
    // one repaint.
    static constexpr int kDefaultUpdateInterval = 16;

    explicit TAreaWidget(QWidget* parent = nullptr);

    // The Area image. Operations made on it directly show on screen at the
    // next ScheduleUpdate or FlushUpdates.
    TAreaPicture& Picture() { return m_picture; }
    const TAreaPicture& Picture() const { return m_picture; }
    // The background as last laid by PrepareImage (null when none);
    // the floating region and the Insert preview lay their ground from it.
    const TBackgroundPtr& AreaPict() const { return m_areaPict; }

    // Gives the picture cols x rows cells and the widget the Area image's size.
    void SetAreaSize(int cols, int rows, int animalSize);

    // The Area image's PrepareImage: the background file is read from disk
    // again. Returns false when a background was asked for but could not be
    // read; the Area is then laid in AreaColor.
    bool PrepareImage(const TAppearance& appearance, bool withGrid);
    // PrepareImage, then every cell from its State (see TAreaPicture::RepaintArea).
    bool RepaintArea(TAnimals& cells, bool resetAges, const TAppearance& appearance,
                     std::int32_t ageStart, bool withGrid);
    void PaintCell(TAnimals& cells, int c, int r, const TAppearance& appearance,
                   std::int32_t ageStart);
    void DrawGrid(const TAppearance& appearance);

    // For the generation step; hand its Dirty() to ScheduleUpdate afterwards.
    TAreaPicture::StepPainter StepPainter(const TAppearance& appearance, std::int32_t ageStart) {
        return m_picture.MakeStepPainter(appearance, ageStart);
    }

    // Collects changed pixels (the picture's own record plus changed) and
    // repaints their union once the update interval has passed.
    void ScheduleUpdate(const QRect& changed = {});
    // Repaints everything collected at the next paint, without waiting.
    void FlushUpdates();
    void SetUpdateInterval(int ms) { m_updateTimer.setInterval(ms); }

    // Device pixels per Area pixel along each axis when painting on a surface
    // of the given ratio: whole pixels only, so cells stay crisp.
    static int DeviceScale(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Reads the background file again into AreaPict; false if asked for and unreadable.
    bool LoadAreaPict(const TAppearance& appearance);

    TAreaPicture m_picture;
    TBackgroundPtr m_areaPict;
    QTimer m_updateTimer;
    QRect m_pendingUpdate;
};

}  // namespace vorb

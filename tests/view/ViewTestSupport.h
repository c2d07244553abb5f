// SPDX-License-Identifier: MIT
// Shared fixtures of the view tests: appearances, soups and pictures.
#pragma once

#include <QImage>
#include <random>

#include "Area.h"
#include "AreaPicture.h"
#include "Cells.h"

namespace vorb::test {

inline TAppearance Look(int animalSize, bool colorEach = true) {
    TAppearance a;
    a.AnimalSize = animalSize;
    a.ColorEach = colorEach;
    return a;
}

// Background settings; the file name only has to be non-empty where the
// picture is handed over already loaded.
inline TAppearance WithBackground(TAppearance a, const char* file = "background.bmp") {
    a.Background = true;
    a.BackgroundFile = file;
    return a;
}

// A picture whose every pixel differs from its neighbours, so any misplaced
// sample shows.
inline QImage Gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    }
    return image;
}

inline TBackgroundPtr GradientBackground(QSize areaSize, QSize pictureSize) {
    return std::make_shared<const TBackground>(Gradient(pictureSize.width(), pictureSize.height()),
                                               areaSize);
}

// Living cells (State 3) at the given density; fixed seed.
inline void Soup(TAnimals& cells, double density, unsigned seed = 7) {
    std::mt19937 rng(seed);
    std::bernoulli_distribution alive(density);
    for (int c = 0; c < cells.ColCount(); ++c) {
        for (int r = 0; r < cells.RowCount(); ++r) {
            cells.SetState(c, r, alive(rng) ? csAgeFirst : csEmpty);
        }
    }
}

// Every State code 0..255 somewhere, so age colours, resets and file codes all show.
inline void AllCodes(TAnimals& cells, unsigned seed = 11) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> code(0, 255);
    for (int c = 0; c < cells.ColCount(); ++c) {
        for (int r = 0; r < cells.RowCount(); ++r) {
            cells.SetState(c, r, static_cast<std::uint8_t>(code(rng)));
        }
    }
}

}  // namespace vorb::test

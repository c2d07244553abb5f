// SPDX-License-Identifier: MIT
// The display settings that the whole program shares: cell size, colours, age
// colouring and the background picture. Free of Qt, so the settings store and
// the core's benchmarks read the same defaults as the view.
#pragma once

#include <cstdint>
#include <string>

#include "Area.h"

namespace vorb {

inline constexpr std::int32_t kMaxAnimalSize = 16;  // pixels a cell's side, the largest AnimalSize

struct TAppearance {
    std::int32_t AnimalSize = 6;
    TColor AnimalColor = 0x00FF00;
    TColor AreaColor = 0x008000;
    TColor GridColor = 0xC0C0C0;
    bool ColorEach = true;
    bool Background = false;
    std::string BackgroundFile;  // UTF-8 path
};

}  // namespace vorb

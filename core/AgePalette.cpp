// SPDX-License-Identifier: MIT
#include "AgePalette.h"

namespace vorb {

namespace {

TAgePalette BuildPalette() {
    TAgePalette p{};
    p[0] = 0xFF0101;
    p[85] = 0x01FF01;
    p[170] = 0x0101FF;
    p[255] = 0xFF0101;
    // Six ramps of 42 entries, each changing one channel by 6 from the entry
    // before the ramp (so ramps 2, 4 and 6 start from 253, not the anchor).
    struct Ramp {
        int first;
        int start;
        TColor step;
    };
    constexpr Ramp ramps[] = {
        {1, 0, 0x000600},      {43, 42, -0x060000},  {86, 85, 0x000006},
        {128, 127, -0x000600}, {171, 170, 0x060000}, {213, 212, -0x000006},
    };
    for (const Ramp& ramp : ramps) {
        for (int k = 1; k <= 42; ++k) p[ramp.first + k - 1] = p[ramp.start] + k * ramp.step;
    }
    return p;
}

}  // namespace

const TAgePalette& AgePalette() {
    static const TAgePalette palette = BuildPalette();
    return palette;
}

std::int32_t ComputeAgeStart(TColor color) {
    const TAgePalette& p = AgePalette();
    for (int i = 0; i <= 254; ++i) {
        if (p[i] < color) return i;
    }
    return 1;
}

TColor AgeColor(std::uint8_t code, std::int32_t ageStart, TColor areaColor) {
    const TAgePalette& p = AgePalette();
    int index = code + ageStart - csAgeFirst;
    if (index >= 255) index -= 255;
    // Codes 1 and 2 can only come from a file; keep their lookup inside the ring.
    if (index < 0) index += 255;
    if (index > 254) index = 254;
    return p[index] == areaColor ? p[index + 1] : p[index];
}

}  // namespace vorb

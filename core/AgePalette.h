// SPDX-License-Identifier: MIT
// The ring of 256 hues that surviving Animals walk along while age colouring is on.
#pragma once

#include <array>
#include <cstdint>

#include "Area.h"

namespace vorb {

using TAgePalette = std::array<TColor, 256>;

// Built once; never changes.
const TAgePalette& AgePalette();

// First index 0..254 whose entry is below the colour (signed compare); 1 if none.
std::int32_t ComputeAgeStart(TColor color);

// Colour of a living code under the given start and empty-cell colour. Codes
// below csAgeFirst (possible only from a file) are clamped into the palette.
TColor AgeColor(std::uint8_t code, std::int32_t ageStart, TColor areaColor);

// Next age code: 3..252 go up by one, 253 and 254 wrap to 3; 0, 1, 2, 255 stay.
inline constexpr std::uint8_t AdvanceAge(std::uint8_t code) {
    if (code < csAgeFirst || code == 255) return code;
    const int next = code + 1;
    return next >= 254 ? csAgeFirst : static_cast<std::uint8_t>(next);
}

}  // namespace vorb

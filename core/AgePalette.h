// SPDX-License-Identifier: MIT
// The ring of 256 hues that surviving Animals walk along while age colouring is on.
#pragma once

#include <array>
#include <cstdint>

#include "AgeRing.h"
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

}  // namespace vorb

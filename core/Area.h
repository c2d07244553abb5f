// SPDX-License-Identifier: MIT
// The document: the Area's cells, size, model, rule and counters.
#pragma once

#include <cstdint>
#include <string>

#include "Cells.h"
#include "Rule.h"

namespace vorb {

// A colour 0x00BBGGRR (red in the lowest byte); compared as signed 32-bit.
using TColor = std::int32_t;

enum TAreaModel : std::uint8_t {
    amIsland = 0,      // no edge wraps
    amClosed = 1,      // both directions wrap (a torus)
    amHorzClosed = 2,  // the left edge meets the right edge
    amVertClosed = 3,  // the top edge meets the bottom edge
};

inline constexpr bool WrapsColumns(std::uint8_t model) {
    return model == amClosed || model == amHorzClosed;
}
inline constexpr bool WrapsRows(std::uint8_t model) {
    return model == amClosed || model == amVertClosed;
}

inline constexpr int kMinAreaSide = 1;
inline constexpr int kMaxAreaSide = 1024;

struct TArea {
    TAnimals cells;
    std::int32_t ColCount = 65;
    std::int32_t RowCount = 35;
    std::uint8_t Model = amClosed;
    TRule Rule;  // B3/S23
    std::int32_t Generation = 0;
    std::int32_t Number = 0;
    // Kept as the file's bytes (Windows-1251), so every byte survives a round trip.
    std::string Description;
};

// Gives the cells the current ColCount x RowCount, keeping the overlap.
// Neither repaints nor recounts Number.
void SetAreaSize(TArea& area);

// Living cells of the grid (State 3 or more).
std::int32_t CountAnimals(const TAnimals& cells);

}  // namespace vorb

// SPDX-License-Identifier: MIT
#include "Area.h"

namespace vorb {

// Sizes an Area's grid from its column and row counts, and counts living cells straight from the
// State bytes, using no running total.
void SetAreaSize(TArea& area) {
    area.cells.Resize(area.ColCount, area.RowCount);
}

std::int32_t CountAnimals(const TAnimals& cells) {
    std::int32_t n = 0;
    for (int c = 0; c < cells.ColCount(); ++c) {
        const std::uint8_t* col = cells.StateColumn(c);
        for (int r = 0; r < cells.RowCount(); ++r) n += IsAlive(col[r]) ? 1 : 0;
    }
    return n;
}

}  // namespace vorb

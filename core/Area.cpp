// SPDX-License-Identifier: MIT
#include "Area.h"

namespace vorb {

void SetAreaSize(TArea& area) {
    area.cells.Resize(area.ColCount, area.RowCount);
}

std::uint8_t NextState(const TArea& area, int column, int row) {
    const TAnimals& cells = area.cells;
    const int cols = cells.ColCount();
    const int rows = cells.RowCount();
    int count = 0;
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            if (dc == 0 && dr == 0) continue;
            int c = column + dc;
            int r = row + dr;
            if (WrapsColumns(area.Model)) {
                if (c < 0) c += cols;
                if (c >= cols) c -= cols;
            }
            if (WrapsRows(area.Model)) {
                if (r < 0) r += rows;
                if (r >= rows) r -= rows;
            }
            if (c >= 0 && c < cols && r >= 0 && r < rows && IsAlive(cells.State(c, r))) ++count;
        }
    }
    const std::uint8_t s = cells.State(column, row);
    if (IsAlive(s)) return SurvivesWith(area.Rule, count) ? s : csVacate;
    return (s == csEmpty && BornWith(area.Rule, count)) ? csBorn : csEmpty;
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

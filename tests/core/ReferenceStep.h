// SPDX-License-Identifier: MIT
// A literal, unoptimised generation step used to check the real one: the
// neighbour count takes eight reads with a wrap test each, phase 1 writes every
// verdict, phase 2 visits every cell in column-major order.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "AgePalette.h"
#include "Area.h"

namespace vorb::reference {

struct TRefArea {
    std::vector<std::vector<TCell>> cells;  // [column][row]
    int ColCount = 0;
    int RowCount = 0;
    std::uint8_t Model = amClosed;
    // Bit n: an empty cell with n living neighbours is born, a living one survives.
    std::uint16_t Birth = 1u << 3;
    std::uint16_t Survive = (1u << 2) | (1u << 3);
    std::int32_t Generation = 0;
    std::int32_t Number = 0;
};

using TPaint = std::tuple<int, int, std::uint8_t>;  // column, row, code painted

inline std::uint8_t RefNextState(const TRefArea& a, int column, int row) {
    int count = 0;
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            if (dc == 0 && dr == 0) continue;
            int nc = column + dc;
            int nr = row + dr;
            if (a.Model == amClosed || a.Model == amHorzClosed) {
                if (nc < 0) nc += a.ColCount;
                if (nc >= a.ColCount) nc -= a.ColCount;
            }
            if (a.Model == amClosed || a.Model == amVertClosed) {
                if (nr < 0) nr += a.RowCount;
                if (nr >= a.RowCount) nr -= a.RowCount;
            }
            if (nc >= 0 && nc <= a.ColCount - 1 && nr >= 0 && nr <= a.RowCount - 1 &&
                a.cells[nc][nr].State >= 3) {
                count += 1;
            }
        }
    }
    const std::uint8_t s = a.cells[column][row].State;
    std::uint8_t result;
    if (s >= 3) {
        result = ((a.Survive >> count) & 1) != 0 ? s : 1;
    } else {
        result = 0;
    }
    if (s == 0 && ((a.Birth >> count) & 1) != 0) result = 2;
    return result;
}

// Phases 1 and 2 and the generation count; every cell the view's PaintCell
// would paint is recorded with the code it paints.
inline std::vector<TPaint> RefStep(TRefArea& a, bool colorEach) {
    for (int c = 0; c < a.ColCount; ++c)
        for (int r = 0; r < a.RowCount; ++r) a.cells[c][r].Pending = RefNextState(a, c, r);
    std::vector<TPaint> painted;
    a.Number = 0;
    for (int c = 0; c < a.ColCount; ++c) {
        for (int r = 0; r < a.RowCount; ++r) {
            TCell& cell = a.cells[c][r];
            if (cell.Pending == 0) continue;
            if (cell.Pending == 1 || cell.Pending == 2) {
                painted.emplace_back(c, r, cell.Pending);
            } else if (cell.Pending <= 254 && colorEach) {
                int next = cell.Pending + 1;
                if (next > 253) next = 3;
                cell.Pending = static_cast<std::uint8_t>(next);
                painted.emplace_back(c, r, cell.Pending);
            }
            if (cell.Pending == 1)
                cell.State = 0;
            else if (cell.Pending == 2)
                cell.State = 3;
            else
                cell.State = cell.Pending;
            if (cell.State >= 3) a.Number += 1;
        }
    }
    a.Generation += 1;
    return painted;
}

}  // namespace vorb::reference

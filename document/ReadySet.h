// SPDX-License-Identifier: MIT
// The ready set of 13 patterns that Insert Object offers, and the hidden
// 30 x 30 picture of age codes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Area.h"
#include "Cells.h"

namespace vorb {

// One pattern: rows from top to bottom, each a string of cells from left to
// right, '0' for an empty cell and '2' for an Animal (csEmpty and csBorn).
struct TReadyPattern {
    std::string_view Name;  // the English name, row i of the Objects table names pattern i
    std::vector<std::string_view> Rows;

    int Width() const { return Rows.empty() ? 0 : static_cast<int>(Rows.front().size()); }
    int Height() const { return static_cast<int>(Rows.size()); }
    // The cell code of column c, row r.
    std::uint8_t Code(int c, int r) const {
        return static_cast<std::uint8_t>(
            Rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] - '0');
    }
};

inline constexpr int kReadySetCount = 13;

// The patterns in ready-set order; built once.
const std::vector<TReadyPattern>& ReadySet();

// 30 rows of 30 cells, [row][column]: 0 empty, else an Animal's age code.
inline constexpr int kHiddenSide = 30;
using THiddenPicture = std::array<std::array<std::uint8_t, kHiddenSide>, kHiddenSide>;
const THiddenPicture& HiddenPicture();

// Writes the hidden picture's States into the middle of the Area, empty cells
// included; cells falling outside are skipped. Pending, Generation and Number
// are left alone. The caller repaints the Area, keeping the age colours.
void StampHiddenPicture(TArea& area);

}  // namespace vorb

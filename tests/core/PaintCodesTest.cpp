// SPDX-License-Identifier: MIT
// Painting a word of cells into a plane of one code byte per cell.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "PaintCodes.h"

namespace vorb {
namespace {

// Every marked cell takes its plane code (csVacate and csBorn mapped, aged
// codes as they are); every other cell of the word and the bytes either side
// keep theirs, whatever the pattern of marks.
TEST(PaintCodeWord, PaintsTheMarkedCellsAndNoOthers) {
    const std::uint64_t marks[] = {~std::uint64_t{0},      1,
                                   std::uint64_t{1} << 63, 0x8000000000000001ull,
                                   0x5555555555555555ull,  0xFFFF0000FFFF0000ull,
                                   0x00000000FFFFFFFFull,  0x0123456789ABCDEFull};
    const TCodeMap map{200, 7};
    std::mt19937 rng(17);
    for (const std::uint64_t bits : marks) {
        std::array<std::uint8_t, 16 + 64 + 16> codes{};
        for (std::uint8_t& code : codes) code = static_cast<std::uint8_t>(rng());
        std::array<std::uint8_t, 64> pending{};
        for (int i = 0; i < 64; ++i) {
            // Vacate, born and the aged codes 3..254, in no order.
            pending[i] = static_cast<std::uint8_t>(i % 5 == 0   ? csVacate
                                                   : i % 5 == 1 ? csBorn
                                                                : 3 + rng() % 252);
        }
        std::array<std::uint8_t, 16 + 64 + 16> expected = codes;
        for (int i = 0; i < 64; ++i) {
            if (!((bits >> i) & 1)) continue;
            expected[16 + i] = pending[i] == csVacate ? 200 : pending[i] == csBorn ? 7 : pending[i];
        }
        PaintCodeWord(codes.data() + 16, bits, pending.data(), map);
        EXPECT_EQ(codes, expected) << std::hex << bits;
    }
}

}  // namespace
}  // namespace vorb

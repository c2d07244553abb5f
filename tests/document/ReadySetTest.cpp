// SPDX-License-Identifier: MIT
// The hidden picture and where it lands in the Area.
#include "ReadySet.h"

#include <gtest/gtest.h>

#include <set>

namespace vorb {
namespace {

// Checks the built-in picture by its figures and by four sample rows, then stamps it into Areas of
// different sizes. Each placement case names the Area cell where the picture's top left cell
// belongs, and the test works back from every Area cell to the picture cell expected there.
// Stamping may change State only: Pending, Number and Generation must keep the values set
// beforehand.
TEST(ReadySetTest, HiddenPictureFigures) {
    const THiddenPicture& picture = HiddenPicture();
    int animals = 0;
    std::set<int> codes;
    for (const auto& row : picture) {
        for (std::uint8_t code : row) {
            if (code == csEmpty) continue;
            ++animals;
            codes.insert(code);
        }
    }
    EXPECT_EQ(animals, 411);
    EXPECT_EQ(static_cast<int>(codes.size()), 62);
    EXPECT_EQ(*codes.begin(), 4);
    EXPECT_EQ(*codes.rbegin(), 240);

    // Checks a full row: the listed columns hold the code and the others must be empty, so a stray
    // Animal fails too.
    const auto expectRow = [&picture](int row, std::uint8_t code, std::set<int> columns) {
        for (int c = 0; c < kHiddenSide; ++c) {
            EXPECT_EQ(int(picture[row][c]), columns.count(c) ? int(code) : 0)
                << "row " << row << ", column " << c;
        }
    };
    expectRow(0, 4, {6, 8, 11, 12, 14, 15, 18, 19, 22, 24});
    expectRow(5, 147, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    expectRow(11, 141, {13, 14, 15, 16, 17});
    expectRow(29, 240, {0, 1, 2});
}

struct TPlacement {
    const char* Name;
    int Cols, Rows;
    int OriginC, OriginR;  // the Area cell of the picture's top left cell
};

class HiddenPicturePlacementTest : public ::testing::TestWithParam<TPlacement> {};

TEST_P(HiddenPicturePlacementTest, StampsStatesOnly) {
    const TPlacement& k = GetParam();
    TArea doc;
    doc.ColCount = k.Cols;
    doc.RowCount = k.Rows;
    SetAreaSize(doc);
    doc.cells.Fill({7, 9});  // Animals everywhere, so every replaced cell shows
    doc.Number = 1234;
    doc.Generation = 56;
    StampHiddenPicture(doc);

    const THiddenPicture& picture = HiddenPicture();
    for (int c = 0; c < k.Cols; ++c) {
        for (int r = 0; r < k.Rows; ++r) {
            // Turns an Area cell into picture coordinates. The picture is indexed row first and
            // the Area column first, hence picture[pr][pc] beside State(c, r).
            const int pc = c - k.OriginC;
            const int pr = r - k.OriginR;
            const bool inside = pc >= 0 && pr >= 0 && pc < kHiddenSide && pr < kHiddenSide;
            ASSERT_EQ(int(doc.cells.State(c, r)), inside ? int(picture[pr][pc]) : 7)
                << c << "," << r;
            ASSERT_EQ(int(doc.cells.Pending(c, r)), 9) << c << "," << r;
        }
    }
    EXPECT_EQ(doc.Number, 1234);
    EXPECT_EQ(doc.Generation, 56);
}

// The Areas are larger than the picture, level with it and smaller. With origin -5, Area cell (0,
// 0) shows picture cell (5, 5) and Area cell (19, 19) shows (24, 24); what lies outside is cut
// off.
INSTANTIATE_TEST_SUITE_P(Areas, HiddenPicturePlacementTest,
                         ::testing::Values(TPlacement{"StartSize", 65, 35, 17, 2},
                                           TPlacement{"ThirtyOne", 31, 31, 0, 0},
                                           TPlacement{"Twenty", 20, 20, -5, -5}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace vorb

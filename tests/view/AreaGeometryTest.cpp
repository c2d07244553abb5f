// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AreaGeometry.h"

namespace vorb {
namespace {

struct TPixelCase {
    int animalSize;
    int pixel;
    int cell;
};

class PixelToCellTest : public testing::TestWithParam<TPixelCase> {};

TEST_P(PixelToCellTest, TruncatesTowardZero) {
    const TPixelCase& t = GetParam();
    EXPECT_EQ(PixelToCell(t.pixel, t.pixel, t.animalSize), QPoint(t.cell, t.cell));
    // The axes are independent.
    EXPECT_EQ(PixelToCell(t.pixel, 1, t.animalSize), QPoint(t.cell, 0));
    EXPECT_EQ(PixelToCell(1, t.pixel, t.animalSize), QPoint(0, t.cell));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelToCellTest,
    testing::Values(TPixelCase{6, 0, 0},        // the left grid line
                    TPixelCase{6, 1, 0},        // first pixel of cell 0
                    TPixelCase{6, 6, 0},        // last pixel of cell 0
                    TPixelCase{6, 7, 0},        // grid line: the cell on its left
                    TPixelCase{6, 8, 1},        // pitch + 1
                    TPixelCase{6, 65 * 7, 64},  // last grid line of 65 columns
                    TPixelCase{6, -7 + 1, -1},  // first pixel one cell left of the Area
                    TPixelCase{6, -3 * 7 + 1, -3}, TPixelCase{6, -1, 0},  // (-2) / 7 truncates to 0
                    TPixelCase{6, -7, -1},                                // (-8) / 7
                    TPixelCase{1, 0, 0},  // AnimalSize 1: cells at odd pixels
                    TPixelCase{1, 1, 0}, TPixelCase{1, 2, 0}, TPixelCase{1, 3, 1},
                    TPixelCase{1, 2047, 1023}, TPixelCase{1, -1, -1},
                    TPixelCase{16, 17 * 1024, 1023}, TPixelCase{16, 17 * 1024 - 1, 1023},
                    TPixelCase{16, 17 * 1023 + 1, 1023}));

TEST(CellGeometry, CellToPixelAndSquare) {
    EXPECT_EQ(CellToPixel(0, 0, 6), QPoint(1, 1));
    EXPECT_EQ(CellToPixel(3, 2, 6), QPoint(22, 15));
    EXPECT_EQ(CellToPixel(-2, 0, 6), QPoint(-13, 1));
    EXPECT_EQ(CellToPixel(5, 7, 1), QPoint(11, 15));
    EXPECT_EQ(CellRect(3, 2, 6), QRect(22, 15, 6, 6));
    EXPECT_EQ(CellRect(1023, 1023, 16), QRect(17392, 17392, 16, 16));
    // Every pixel of a cell's square maps back to it; the line after it maps back too.
    for (int size : {1, 6, 16}) {
        const QRect square = CellRect(4, 9, size);
        for (int x = square.left(); x <= square.right() + 1; ++x) {
            EXPECT_EQ(PixelToCell(x, square.top(), size), QPoint(4, 9)) << size << " " << x;
        }
    }
}

TEST(CellGeometry, AreaImageSize) {
    EXPECT_EQ(AreaImageSize(65, 35, 6), QSize(456, 246));
    EXPECT_EQ(AreaImageSize(1, 1, 1), QSize(3, 3));
    EXPECT_EQ(AreaImageSize(1024, 1024, 16), QSize(17409, 17409));
    EXPECT_EQ(AreaImageSize(3, 3, 6), QSize(22, 22));
}

struct TCentreCase {
    int client;
    int panel;
    int offset;
};

class CentringTest : public testing::TestWithParam<TCentreCase> {};

TEST_P(CentringTest, CentresOrKeepsTwoPixels) {
    const TCentreCase& t = GetParam();
    EXPECT_EQ(CentredOffset(t.client, t.panel), t.offset);
    EXPECT_EQ(CentredPanelPos(QSize(t.client, 1000), QSize(t.panel, 2000)), QPoint(t.offset, 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, CentringTest,
                         testing::Values(TCentreCase{460, 456, 2},  // panel + 4
                                         TCentreCase{461, 456, 2},  // panel + 5: 5 div 2
                                         TCentreCase{466, 456, 5},  // panel + 10
                                         TCentreCase{1000, 456, 272},
                                         TCentreCase{300, 456, 2},  // does not fit: scrolls
                                         TCentreCase{0, 0, 2}));

}  // namespace
}  // namespace vorb

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "Appearance.h"
#include "AreaGeometry.h"
#include "ZoomGeometry.h"

namespace vorb {
namespace {

// Every pixel of a 5-cell Area, between every two sizes: the zoomed pixel
// lies in the same cell, and pixels keep their order, so nothing under the
// pointer jumps past another cell.
TEST(ZoomedPixelTest, KeepsTheCellAndTheOrderAtEverySize) {
    for (int from = 1; from <= kMaxAnimalSize; ++from) {
        for (int to = 1; to <= kMaxAnimalSize; ++to) {
            int previous = -1;
            for (int pixel = 0; pixel <= 5 * Pitch(from); ++pixel) {
                const int zoomed = ZoomedPixel(pixel, from, to);
                ASSERT_EQ(PixelToCell(zoomed, 1, to).x(), PixelToCell(pixel, 1, from).x())
                    << "pixel " << pixel << ", size " << from << " -> " << to;
                ASSERT_GE(zoomed, previous)
                    << "pixel " << pixel << ", size " << from << " -> " << to;
                ASSERT_LE(zoomed, 5 * Pitch(to));  // still on the Area image
                previous = zoomed;
            }
            EXPECT_EQ(ZoomedPixel(-9, from, to), 0);
        }
    }
    // A cell's first pixel stays its first, a grid line stays the cell's right edge.
    EXPECT_EQ(ZoomedPixel(CellToPixel(3, 0, 6).x(), 6, 2), CellToPixel(3, 0, 2).x());
    EXPECT_EQ(ZoomedPixel(4 * 7, 6, 9), 4 * 10);
}

TEST(ZoomedSelectionTest, KeepsTheCellsOnTheirGridLines) {
    struct TCase {
        QRect rect;
        int from, to;
        QRect zoomed;
    };
    const TCase cases[] = {
        // Columns 2..4, rows 1..1 at pitch 7, then at pitch 3 and 17.
        {{14, 7, 22, 8}, 6, 2, {6, 3, 10, 4}},
        {{14, 7, 22, 8}, 6, 16, {34, 17, 52, 18}},
        // A floating region's outline two cells off the left edge.
        {{-14, 0, 36, 15}, 6, 1, {-4, 0, 11, 5}},
        // A selection just begun: still empty, at the zoomed press.
        {{9, 9, 0, 0}, 6, 2, {4, 4, 0, 0}},
    };
    for (const TCase& c : cases) EXPECT_EQ(ZoomedSelection(c.rect, c.from, c.to), c.zoomed);
}

TEST(ZoomScrollTest, PutsThePixelUnderThePointerWithinTheBar) {
    EXPECT_EQ(ZoomScroll(500, 2, 100, 1000), 402);
    EXPECT_EQ(ZoomScroll(50, 2, 100, 1000), 0);       // the Area's start stops it
    EXPECT_EQ(ZoomScroll(1500, 2, 100, 1000), 1000);  // and its end
    EXPECT_EQ(ZoomScroll(500, 2, 100, 0), 0);         // nothing to scroll
}

TEST(ZoomStepTest, StaysWithinTheSizes) {
    EXPECT_EQ(ZoomedAnimalSize(6, 1), 7);
    EXPECT_EQ(ZoomedAnimalSize(16, 1), 16);
    EXPECT_EQ(ZoomedAnimalSize(1, -1), 1);
    EXPECT_EQ(ZoomedAnimalSize(2, -3), 1);
}

}  // namespace
}  // namespace vorb

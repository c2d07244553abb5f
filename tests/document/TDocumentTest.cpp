// SPDX-License-Identifier: MIT
// The document's editing in cell coordinates, with a painter that records
// what each changed cell holds when it is painted.
#include "TDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

#include "AllocationProbe.h"
#include "ReadySet.h"

namespace vorb {
namespace {

// Drives the document's edits by cell and checks three things together: the cells, the bookkeeping
// of Number, Generation and Modified, and what the painter was shown. TPaintLog supplies the
// painter and stores State and Pending at the moment of the call, which reveals whether a cell was
// painted before or after its change was committed. Sized and Live prepare the documents. Further
// tests cover resizing under refused memory, the saved shape and the random walk.
struct TPainted {
    int c, r;
    std::uint8_t State, Pending;
    friend bool operator==(const TPainted&, const TPainted&) = default;
};

// Records each painted cell as the painter sees it.
struct TPaintLog {
    std::vector<TPainted> Cells;
    // The painter holds a pointer to this log, so the log must outlive it. It reads the cells when
    // it is called, not when it is made.
    TCellPainter Painter() {
        return [this](TAnimals& cells, int c, int r) {
            Cells.push_back({c, r, cells.State(c, r), cells.Pending(c, r)});
        };
    }
};

TDocument Sized(int cols, int rows) {
    TDocument doc;
    doc.Resize(cols, rows);
    return doc;
}

// Sets State and Pending alike, as in an Area at rest. SetCell doesn't keep the count of Animals,
// so Number is brought up to date at the end.
void Live(TDocument& doc, std::initializer_list<std::pair<int, int>> cells, std::uint8_t code = 3) {
    for (auto [c, r] : cells) doc.Area.cells.SetCell(c, r, {code, code});
    doc.Recount();
}

TEST(DocumentTest, StartsAsTheDefaultEmptyArea) {
    const TDocument doc;
    EXPECT_EQ(doc.Area.cells.ColCount(), TArea{}.ColCount);
    EXPECT_EQ(doc.Area.cells.RowCount(), TArea{}.RowCount);
    EXPECT_EQ(doc.Area.Number, 0);
    EXPECT_EQ(doc.Area.Generation, 0);
    EXPECT_TRUE(doc.IsUntitled);
    EXPECT_FALSE(doc.Modified);
}

// One edit of one cell. When Changed is false the painter isn't called, and PaintedPending has no
// meaning.
struct TCellCase {
    const char* Name;
    std::uint8_t Before;  // State and Pending of the cell
    bool Erase;
    bool Changed;
    std::uint8_t After;  // the State afterwards
    int NumberChange;
    std::uint8_t PaintedPending;  // what the painter sees (before the commit)
};

void PrintTo(const TCellCase& k, std::ostream* os) {
    *os << k.Name;
}

class DrawEraseTest : public ::testing::TestWithParam<TCellCase> {};

TEST_P(DrawEraseTest, ChangesOnlyWhatItMust) {
    const TCellCase& k = GetParam();
    TDocument doc;
    Live(doc, {{9, 9}});  // Number 1, so an erase has something to count down
    doc.Area.cells.SetCell(4, 2, {k.Before, k.Before});
    // Set by hand because SetCell above doesn't count. The Animal at (9, 9) gives the 1, and the
    // edited cell adds another if it is alive.
    doc.Area.Number = 1 + (IsAlive(k.Before) ? 1 : 0);
    doc.Area.Generation = 5;
    TPaintLog log;
    const bool changed =
        k.Erase ? doc.EraseCell(4, 2, log.Painter()) : doc.DrawCell(4, 2, log.Painter());
    EXPECT_EQ(changed, k.Changed);
    EXPECT_EQ(doc.Area.cells.State(4, 2), k.After);
    EXPECT_EQ(doc.Area.Number, 1 + (IsAlive(k.Before) ? 1 : 0) + k.NumberChange);
    EXPECT_EQ(doc.Modified, k.Changed);
    // An edit starts the generations again. One that changes nothing must leave the 5, and
    // Modified, alone.
    EXPECT_EQ(doc.Area.Generation, k.Changed ? 0 : 5);
    if (k.Changed) {
        ASSERT_EQ(log.Cells.size(), 1u);
        // The painter runs while State still holds the old code and Pending the coming one.
        // Drawing on an empty cell therefore logs csEmpty with csBorn, and State becomes
        // csAgeFirst only afterwards.
        EXPECT_EQ(log.Cells[0], (TPainted{4, 2, k.Before, k.PaintedPending}));
    } else {
        EXPECT_TRUE(log.Cells.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DrawEraseTest,
    ::testing::Values(TCellCase{"DrawOnEmpty", csEmpty, false, true, csAgeFirst, +1, csBorn},
                      TCellCase{"DrawOnCodeOne", csVacate, false, true, csAgeFirst, +1, csBorn},
                      TCellCase{"DrawOnLiving", 40, false, false, 40, 0, 0},
                      TCellCase{"EraseAged", 40, true, true, csEmpty, -1, csVacate},
                      // Codes 1 and 2 were never counted.
                      TCellCase{"EraseCodeOne", csVacate, true, true, csEmpty, 0, csVacate},
                      TCellCase{"EraseCodeTwo", csBorn, true, true, csEmpty, 0, csVacate},
                      TCellCase{"EraseEmpty", csEmpty, true, false, csEmpty, 0, 0}),
    [](const auto& info) { return info.param.Name; });

TEST(DocumentTest, CellsOutsideTheAreaAreLeftAlone) {
    TDocument doc = Sized(3, 2);
    TPaintLog log;
    // One cell beyond each edge: a 3 x 2 Area has columns 0 to 2 and rows 0 to 1, so 3 and 2 are
    // the first values outside.
    for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_FALSE(doc.DrawCell(c, r, log.Painter()));
        EXPECT_FALSE(doc.EraseCell(c, r, log.Painter()));
    }
    EXPECT_TRUE(log.Cells.empty());
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.Area.Number, 0);
}

// Rectangles include all four edges. Inside is Rect cut to the 6 x 5 Area, and it counts only when
// Taken is true.
struct TTakeCase {
    const char* Name;
    TRegionCommand Command;
    TCellRect Rect;
    bool Taken;
    TCellRect Inside;  // the cells the command acts on
};

void PrintTo(const TTakeCase& k, std::ostream* os) {
    *os << k.Name;
}

class TakeRegionTest : public ::testing::TestWithParam<TTakeCase> {};

TEST_P(TakeRegionTest, ActsOnTheCellsInsideTheArea) {
    const TTakeCase& k = GetParam();
    TDocument doc = Sized(6, 5);
    // Two of the four Animals, (1, 1) and (3, 2), lie in the rectangle from (1, 1) to (3, 2).
    // Cutting it therefore takes Number from 4 to 2.
    Live(doc, {{0, 0}, {1, 1}, {5, 4}, {3, 2}}, 40);
    // The buffer of an earlier Copy, which Delete and a miss must keep.
    TAnimals earlier(2, 2);
    earlier.SetCell(0, 0, {7, 7});
    doc.SetRegion(earlier);
    const TAnimals before = doc.Area.cells;
    TPaintLog log;
    EXPECT_EQ(doc.TakeRegion(k.Command, k.Rect, log.Painter()), k.Taken);

    const bool copy = k.Command == TRegionCommand::Copy;
    const bool del = k.Command == TRegionCommand::Delete;
    const auto inside = [&k](int c, int r) {
        // Taken has to be asked first: an Inside left at its zeros would otherwise claim cell (0,
        // 0) for a command that did nothing.
        return k.Taken && c >= k.Inside.Left && c <= k.Inside.Right && r >= k.Inside.Top &&
               r <= k.Inside.Bottom;
    };
    // Built column by column, the order in which the painter must be called. Cells that were
    // already empty are painted as well, as long as they lie in the rectangle.
    std::vector<TPainted> painted;
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 5; ++r) {
            const bool emptied = inside(c, r) && !copy;
            EXPECT_EQ(doc.Area.cells.State(c, r), emptied ? csEmpty : before.State(c, r))
                << c << "," << r;
            // Cut and Delete paint each cell after it was committed empty.
            if (emptied) painted.push_back({c, r, csEmpty, csVacate});
        }
    }
    EXPECT_EQ(log.Cells, painted);
    EXPECT_EQ(doc.Area.Number, CountAnimals(doc.Area.cells));
    EXPECT_EQ(doc.Modified, k.Taken && !copy);

    if (k.Taken && !del) {
        // The edges are inclusive, hence the + 1: columns 1 to 3 are three and rows 1 to 2 are
        // two.
        const int cols = k.Inside.Right - k.Inside.Left + 1;
        const int rows = k.Inside.Bottom - k.Inside.Top + 1;
        ASSERT_EQ(doc.RegionCols, cols);
        ASSERT_EQ(doc.RegionRows, rows);
        ASSERT_EQ(doc.RegionBuffer.ColCount(), cols);
        for (int i = 0; i < cols; ++i) {
            for (int j = 0; j < rows; ++j) {
                // Compared with the cells from before the command, since Cut has emptied them by
                // now. The buffer takes Pending along with State.
                EXPECT_EQ(doc.RegionBuffer.Cell(i, j),
                          before.Cell(k.Inside.Left + i, k.Inside.Top + j));
            }
        }
    } else {
        EXPECT_EQ(doc.RegionCols, 2);
        EXPECT_EQ(doc.RegionBuffer, earlier);
    }
}

// An empty selection has an edge one before its opposite: {2, 2, 1, 1} has no columns or rows, and
// {2, 2, 2, 1} has one column but no rows. CutOutside starts at column 6, the first one beyond the
// Area.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, TakeRegionTest,
    ::testing::Values(
        TTakeCase{"Copy", TRegionCommand::Copy, {1, 1, 3, 2}, true, {1, 1, 3, 2}},
        TTakeCase{"Cut", TRegionCommand::Cut, {1, 1, 3, 2}, true, {1, 1, 3, 2}},
        TTakeCase{"Delete", TRegionCommand::Delete, {1, 1, 3, 2}, true, {1, 1, 3, 2}},
        // A rectangle made before the Area shrank, or from a press outside it.
        TTakeCase{"CopyPastTheArea", TRegionCommand::Copy, {-3, -2, 99, 99}, true, {0, 0, 5, 4}},
        TTakeCase{"CutPastTheArea", TRegionCommand::Cut, {4, 3, 99, 99}, true, {4, 3, 5, 4}},
        // A selection still empty holds no cell: the buffer keeps the last region.
        TTakeCase{"CopyEmpty", TRegionCommand::Copy, {2, 2, 1, 1}, false, {}},
        TTakeCase{"CutEmpty", TRegionCommand::Cut, {2, 2, 2, 1}, false, {}},
        TTakeCase{"CutOutside", TRegionCommand::Cut, {6, 0, 9, 4}, false, {}}),
    [](const auto& info) { return info.param.Name; });

TEST(DocumentTest, DropLaysTheRegionNewbornAndErasesUnderItsEmptyCells) {
    TDocument doc = Sized(6, 4);
    TAnimals region(3, 2);
    region.SetCell(0, 0, {40, 41});  // an aged Animal lands newborn
    region.SetCell(2, 1, {3, 3});
    region.SetCell(1, 0, {csBorn, csBorn});  // not alive: it erases like an empty cell
    doc.SetRegion(region);
    // Takes the region as it is in the buffer now. Both drops below lay this one, so dropping it
    // once doesn't use it up.
    doc.FloatBuffer();
    // What floats is laid, whatever the buffer holds by then.
    doc.SetRegion(TAnimals(1, 1));
    // One Animal lies under a living cell of the region, one under an empty cell and one beside
    // it.
    Live(doc, {{4, 2}, {5, 3}, {3, 3}});
    doc.Area.Generation = 9;
    TPaintLog log;
    // The top left cell goes to (4, 2): its right column and bottom row fall outside.
    doc.DropRegion(4, 2, log.Painter());
    EXPECT_EQ(doc.Area.cells.State(4, 2), csAgeFirst);
    EXPECT_EQ(doc.Area.cells.State(5, 2), csEmpty);
    EXPECT_EQ(doc.Area.cells.State(4, 3), csEmpty);
    EXPECT_EQ(doc.Area.cells.State(5, 3), csEmpty);
    EXPECT_EQ(doc.Area.cells.State(3, 3), 3);  // beside the region: untouched
    // Of the three Animals, (5, 3) is erased and (3, 3) stays. The one at (4, 2) is replaced by a
    // newborn, so it must not be counted twice.
    EXPECT_EQ(doc.Area.Number, 2);
    EXPECT_EQ(doc.Area.Generation, 0);
    EXPECT_TRUE(doc.Modified);
    // Each cell painted before its commit, column by column.
    const std::vector<TPainted> painted = {
        {4, 2, 3, csBorn}, {4, 3, 0, csVacate}, {5, 2, 0, csVacate}, {5, 3, 3, csVacate}};
    EXPECT_EQ(log.Cells, painted);

    // Off the left and top as well: only the cells inside land.
    log.Cells.clear();
    // Region cell (2, 1) is the only one inside, and it lands on (0, 0). It is alive, so Number
    // rises from 2 to 3.
    doc.DropRegion(-2, -1, log.Painter());
    const std::vector<TPainted> corner = {{0, 0, 0, csBorn}};
    EXPECT_EQ(log.Cells, corner);
    EXPECT_EQ(doc.Area.cells.State(0, 0), csAgeFirst);
    EXPECT_EQ(doc.Area.Number, 3);
}

TEST(DocumentTest, NewEmptiesTheAreaAndForgetsTheFile) {
    TDocument doc = Sized(4, 3);
    Live(doc, {{0, 0}, {3, 2}}, 40);
    doc.Area.cells.SetCell(1, 1, {csVacate, csVacate});
    doc.Area.cells.SetCell(2, 0, {csBorn, csBorn});  // as a file can hold it: not alive
    doc.Area.cells.SetCell(2, 1, {csEmpty, csBorn});
    doc.Area.Description = "old";
    doc.Area.Generation = 12;
    doc.IsUntitled = false;
    doc.Modified = true;
    doc.New();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(doc.Area.cells.State(c, r), csEmpty) << c << "," << r;
    // New empties the cells but keeps the size of the Area.
    EXPECT_EQ(doc.Area.cells.ColCount(), 4);
    EXPECT_TRUE(doc.Area.Description.empty());
    EXPECT_EQ(doc.Area.Number, 0);
    EXPECT_EQ(doc.Area.Generation, 0);
    EXPECT_TRUE(doc.IsUntitled);
    EXPECT_FALSE(doc.Modified);
}

TEST(DocumentTest, ResizeKeepsTheOverlapAndRecountIsExplicit) {
    TDocument doc = Sized(10, 10);
    Live(doc, {{1, 1}, {8, 8}});
    // Cell (8, 8) falls outside 5 x 4 and is lost, while (1, 1) keeps its place.
    doc.Resize(5, 4);
    EXPECT_EQ(doc.Area.ColCount, 5);
    EXPECT_EQ(doc.Area.cells.RowCount(), 4);
    EXPECT_EQ(doc.Area.cells.State(1, 1), 3);
    EXPECT_EQ(doc.Area.Number, 2);  // counted only when asked
    doc.Recount();
    EXPECT_EQ(doc.Area.Number, 1);
}

TEST(DocumentTest, ResizeThatCannotBeHadLeavesTheDocumentAsItWas) {
    TDocument doc = Sized(10, 10);
    Live(doc, {{1, 1}});
    const TAnimals before = doc.Area.cells;
    {
        // An Area of 1024 x 1024 has 1048576 cells, so even one byte for each is twice the limit
        // of 512 KiB.
        probe::TAllocationWatch watch(512 * 1024);
        EXPECT_THROW(doc.Resize(1024, 1024), std::bad_alloc);
    }
    // The counts and the cells must still agree after the failure, so neither may change before
    // the new storage has been had.
    EXPECT_EQ(doc.Area.ColCount, 10);
    EXPECT_EQ(doc.Area.RowCount, 10);
    EXPECT_EQ(doc.Area.cells, before);
}

TEST(DocumentTest, SavedShapeFollowsSizeAndDescription) {
    TDocument doc;
    const auto before = doc.SavedShape();
    doc.Area.cells.SetState(0, 0, 3);  // cells are not part of the shape
    EXPECT_EQ(doc.SavedShape(), before);
    doc.Area.Description = "x";
    EXPECT_NE(doc.SavedShape(), before);
    // Puts the description back first, so that the one extra row, 36 for 35, is the only
    // difference left to notice.
    doc.Area.Description.clear();
    doc.Resize(65, 36);
    EXPECT_NE(doc.SavedShape(), before);
}

TEST(DocumentTest, DemoWalksMirrorEachOtherThroughTheCentre) {
    TDocument doc;  // 65 x 35: the centre cell is (32, 17)
    for (std::uint32_t seed : {1u, 42u, 9999u}) {
        std::mt19937 random(seed);
        std::vector<std::pair<int, int>> clicks;
        doc.DemoWalk(random, [&clicks](int c, int r) { clicks.push_back({c, r}); });
        // A step gives two clicks, the second being the first mirrored through the centre.
        ASSERT_EQ(clicks.size() % 2, 0u);
        const std::size_t steps = clicks.size() / 2;
        EXPECT_GE(steps, 11u);
        EXPECT_LE(steps, 20u);
        // The walk starts two cells from the centre each way: (32 + 2, 17 + 2), with its mirror at
        // (32 - 2, 17 - 2).
        EXPECT_EQ(clicks[0], (std::pair{34, 19}));
        EXPECT_EQ(clicks[1], (std::pair{30, 15}));
        for (std::size_t i = 0; i < clicks.size(); i += 2) {
            // Mirrored cells add up to twice the centre, 2 x 32 = 64 and 2 x 17 = 34, wherever the
            // walk has gone.
            EXPECT_EQ(clicks[i].first + clicks[i + 1].first, 64);
            EXPECT_EQ(clicks[i].second + clicks[i + 1].second, 34);
            // Each step moves at most one cell each way.
            if (i >= 2) {
                // The first click of the step before lies two places back, since each step has
                // added a pair. Its mirror then moves by the same amount the other way.
                EXPECT_LE(std::abs(clicks[i].first - clicks[i - 2].first), 1);
                EXPECT_LE(std::abs(clicks[i].second - clicks[i - 2].second), 1);
            }
        }
    }
}

TEST(DocumentTest, RandomNumbersStayInRange) {
    std::mt19937 random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const double f = RandomFraction(random);
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
        // With 2000 draws from four values and a fixed seed, each value turns up, and the exact
        // set also shows that 4 itself is not returned.
        seen.insert(RandomBelow(random, 4));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // A limit of zero or less leaves no number to choose from, and the answer is 0.
    EXPECT_EQ(RandomBelow(random, 0), 0);
    EXPECT_EQ(RandomBelow(random, -5), 0);
}

}  // namespace
}  // namespace vorb

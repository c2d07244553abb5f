// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "AgePalette.h"
#include "Generation.h"

namespace vorb {
namespace {

TArea MakeArea(int cols, int rows, std::uint8_t model = amClosed) {
    TArea area;
    area.ColCount = cols;
    area.RowCount = rows;
    area.Model = model;
    SetAreaSize(area);
    return area;
}

void Live(TArea& area, std::initializer_list<std::pair<int, int>> cells, std::uint8_t code = 3) {
    for (auto [c, r] : cells) area.cells.SetState(c, r, code);
}

TEST(Area, DefaultsAndZeroCells) {
    TArea area;
    SetAreaSize(area);
    EXPECT_EQ(area.cells.ColCount(), 65);
    EXPECT_EQ(area.cells.RowCount(), 35);
    EXPECT_EQ(area.Model, amClosed);
    EXPECT_EQ(area.Rule, RuleOfSpins(3, 2, 3));
    for (int c = 0; c < 65; ++c)
        for (int r = 0; r < 35; ++r) ASSERT_EQ(area.cells.Cell(c, r), TCell{});
}

TEST(Area, ResizeKeepsOverlapAndZeroesTheRest) {
    TArea area;
    SetAreaSize(area);
    area.cells.SetCell(0, 0, {3, 2});
    area.cells.SetCell(64, 34, {200, 7});
    area.cells.SetCell(9, 9, {5, 0});
    area.ColCount = 100;
    area.RowCount = 50;
    SetAreaSize(area);
    EXPECT_EQ(area.cells.Cell(0, 0), (TCell{3, 2}));
    EXPECT_EQ(area.cells.Cell(64, 34), (TCell{200, 7}));
    EXPECT_EQ(area.cells.Cell(99, 49), TCell{});
    EXPECT_EQ(area.cells.Cell(64, 35), TCell{});
    area.ColCount = area.RowCount = 10;
    SetAreaSize(area);
    EXPECT_EQ(area.cells.Cell(9, 9), (TCell{5, 0}));
    EXPECT_EQ(CountAnimals(area.cells), 2);
    // Growing again brings back zeroes, not the dropped Animal.
    area.ColCount = 65;
    area.RowCount = 35;
    SetAreaSize(area);
    EXPECT_EQ(area.cells.Cell(64, 34), TCell{});
}

// Planes of 2 MiB and more are mapped apart, on a huge-page boundary: cells
// keep through growing into such planes, copying them and shrinking out.
TEST(Area, LargePlanesKeepCellsThroughResizeAndCopy) {
    TAnimals cells(100, 64);
    cells.SetCell(99, 63, {7, 2});
    cells.Resize(1100, 2048);  // 2.15 MiB a plane: not a whole number of huge pages
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cells.StateColumn(0)) % plane::kHugePage, 0u);
    EXPECT_EQ(cells.Cell(99, 63), (TCell{7, 2}));
    EXPECT_EQ(cells.Cell(1099, 2047), TCell{});
    cells.SetCell(1099, 2047, {200, 1});
    const TAnimals copy = cells;
    EXPECT_EQ(copy, cells);
    cells.Resize(1100, 64);
    EXPECT_EQ(cells.Cell(99, 63), (TCell{7, 2}));
    EXPECT_EQ(copy.Cell(1099, 2047), (TCell{200, 1}));
    EXPECT_EQ(CountAnimals(copy), 2);
}

TEST(Area, CommitCell) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 3}, {3, 3}, {200, 200}, {255, 255}};
    TAnimals cells(1, 1);
    for (auto [pending, state] : cases) {
        cells.SetCell(0, 0, {99, static_cast<std::uint8_t>(pending)});
        CommitCell(cells, 0, 0);
        EXPECT_EQ(cells.State(0, 0), state) << pending;
        EXPECT_EQ(cells.Pending(0, 0), pending) << pending;
    }
}

// A step leaves each cell's verdict in Pending: csEmpty, csVacate, csBorn or
// the cell's own living code (kept as it is while ages do not advance).
std::uint8_t Verdict(TArea area, int column, int row) {
    ComputeNextGeneration(area, false);
    return area.cells.Pending(column, row);
}

TEST(StepVerdict, DefaultRule) {
    // Centre cell (5,5) of an island; neighbours placed around it.
    struct Case {
        std::uint8_t centre;
        int neighbours;
        std::uint8_t verdict;
    };
    const Case cases[] = {{3, 1, 1}, {3, 2, 3}, {3, 3, 3}, {3, 4, 1}, {77, 2, 77},
                          {0, 2, 0}, {0, 3, 2}, {0, 4, 0}, {1, 3, 0}, {2, 3, 0}};
    const std::pair<int, int> around[] = {{4, 4}, {5, 4}, {6, 4}, {4, 5}};
    for (std::string_view path : step::AvailablePaths()) {
        ASSERT_TRUE(step::SelectPath(path));
        for (const Case& k : cases) {
            TArea area = MakeArea(11, 11, amIsland);
            area.cells.SetState(5, 5, k.centre);
            for (int i = 0; i < k.neighbours; ++i)
                area.cells.SetState(around[i].first, around[i].second, 3);
            EXPECT_EQ(Verdict(area, 5, 5), k.verdict)
                << path << ": " << +k.centre << " with " << k.neighbours;
        }
    }
}

TEST(StepVerdict, TinyWrappedAreasCountCellsMoreThanOnce) {
    struct Case {
        int cols, rows;
        std::uint8_t model;
        TLifeRule rule;
        int row;  // of column 0
        std::uint8_t verdict;
    };
    const Case cases[] = {
        // 1 x 1 closed: all eight neighbours are the cell itself.
        {1, 1, amClosed, RuleOfSpins(3, 8, 8), 0, 3},
        {1, 1, amClosed, RuleOfSpins(3, 7, 7), 0, 1},
        // One column that wraps, living at rows 2 and 3: left and right are
        // the column itself, so a live cell counts itself twice and a cell
        // above it three times.
        {1, 7, amHorzClosed, RuleOfSpins(3, 5, 5), 3, 3},
        {1, 7, amHorzClosed, RuleOfSpins(3, 4, 4), 3, 1},
        {1, 7, amHorzClosed, RuleOfSpins(4, 4, 4), 4, 0},  // row 3 three times, row 2 not at all
        {1, 7, amHorzClosed, RuleOfSpins(3, 4, 4), 4, 2},
        // The same column as an island: only the real vertical neighbours count.
        {1, 7, amIsland, RuleOfSpins(3, 1, 1), 3, 3},
    };
    for (std::string_view path : step::AvailablePaths()) {
        ASSERT_TRUE(step::SelectPath(path));
        for (const Case& k : cases) {
            TArea area = MakeArea(k.cols, k.rows, k.model);
            area.Rule = k.rule;
            if (k.rows == 1) {
                Live(area, {{0, 0}});
            } else {
                Live(area, {{0, 3}, {0, 2}});
            }
            EXPECT_EQ(Verdict(area, 0, k.row), k.verdict)
                << path << ": " << RuleText(k.rule) << " model " << +k.model << " row " << k.row;
        }
    }
}

TEST(Step, BlinkerOscillatesAndCounts) {
    for (std::string_view path : step::AvailablePaths()) {
        ASSERT_TRUE(step::SelectPath(path));
        TArea area;
        SetAreaSize(area);
        Live(area, {{31, 17}, {32, 17}, {33, 17}});
        for (int g = 1; g <= 3; ++g) {
            ComputeNextGeneration(area, true);
            EXPECT_EQ(area.Number, 3);
            EXPECT_EQ(area.Generation, g);
            const bool vertical = g % 2 == 1;
            EXPECT_EQ(IsAlive(area.cells.State(32, 16)), vertical) << path;
            EXPECT_EQ(IsAlive(area.cells.State(31, 17)), !vertical) << path;
        }
        // The centre survived three generations with ageing on.
        EXPECT_EQ(area.cells.State(32, 17), 6);
    }
}

TEST(Step, GliderCrossesClosedEdgeAndBreaksOnIsland) {
    const std::pair<int, int> glider[] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (std::uint8_t model : {amClosed, amIsland}) {
        TArea area = MakeArea(8, 8, model);
        for (auto [c, r] : glider) area.cells.SetState(c + 4, r + 4, 3);
        for (int g = 0; g < 32; ++g) ComputeNextGeneration(area, false);
        // After 32 generations a glider moves 8 cells down-right: back home on a torus.
        if (model == amClosed) {
            EXPECT_EQ(area.Number, 5);
            for (auto [c, r] : glider) EXPECT_TRUE(IsAlive(area.cells.State(c + 4, r + 4)));
        } else {
            EXPECT_NE(area.Number, 5);  // it hit the corner and became a block or died
        }
    }
}

TEST(Step, BirthZeroFillsLonelyCells) {
    TArea area = MakeArea(9, 9, amIsland);
    area.Rule = RuleOfSpins(0, 2, 3);
    Live(area, {{4, 4}});
    ComputeNextGeneration(area, true);
    // Every empty cell away from the single Animal is born; its 8 neighbours are not.
    EXPECT_EQ(area.cells.State(0, 0), 3);
    EXPECT_EQ(area.cells.State(3, 3), 0);
    EXPECT_EQ(area.cells.State(4, 4), 0);  // it died of loneliness
    EXPECT_EQ(area.Number, 81 - 9);
}

TEST(Step, CodesOneAndTwoStayAndDoNotCount) {
    TArea area = MakeArea(10, 10, amIsland);
    Live(area, {{1, 1}, {2, 1}, {1, 2}});  // three live neighbours of (2,2)
    area.cells.SetState(2, 2, 1);          // not empty, so never born
    area.cells.SetState(7, 7, 2);          // not alive, so no neighbour
    Live(area, {{6, 6}, {8, 6}});          // with (7,7) they would make (7,6) a birth
    int paintedOdd = 0;
    ComputeNextGeneration(area, true, [&](int c, int r, std::uint8_t) {
        if ((c == 2 && r == 2) || (c == 7 && r == 7)) ++paintedOdd;
    });
    EXPECT_EQ(area.cells.Cell(2, 2), (TCell{1, 0}));
    EXPECT_EQ(area.cells.Cell(7, 7), (TCell{2, 0}));
    EXPECT_EQ(area.cells.State(7, 6), 0);
    EXPECT_EQ(paintedOdd, 0);
}

TEST(Step, CodesAbove253AreAliveAnd255NeverAges) {
    TArea area = MakeArea(10, 10, amIsland);
    Live(area, {{4, 4}}, 254);
    Live(area, {{5, 4}}, 255);
    Live(area, {{6, 4}}, 3);
    std::vector<std::pair<int, int>> painted;
    ComputeNextGeneration(area, true,
                          [&](int c, int r, std::uint8_t) { painted.emplace_back(c, r); });
    EXPECT_EQ(area.cells.State(5, 5), 3);  // born from 254, 255 and 3
    EXPECT_EQ(area.cells.Cell(5, 4), (TCell{255, 255}));
    EXPECT_EQ(std::count(painted.begin(), painted.end(), std::pair{5, 4}), 0);
    EXPECT_EQ(area.Number, 3);  // the row turned into a column: (5,3), (5,4), (5,5)
}

TEST(AgePalette, AnchorsAndRamps) {
    const TAgePalette& p = AgePalette();
    const std::pair<int, TColor> entries[] = {
        {0, 0xFF0101},   {1, 0xFF0701},   {42, 0xFFFD01},  {43, 0xF9FD01},
        {84, 0x03FD01},  {85, 0x01FF01},  {86, 0x01FF07},  {127, 0x01FFFD},
        {128, 0x01F9FD}, {169, 0x0103FD}, {170, 0x0101FF}, {171, 0x0701FF},
        {212, 0xFD01FF}, {213, 0xFD01F9}, {254, 0xFD0103}, {255, 0xFF0101}};
    for (auto [i, colour] : entries) EXPECT_EQ(p[i], colour) << i;
}

TEST(AgePalette, ComputeAgeStart) {
    const std::pair<TColor, int> cases[] = {{0x00FF00, 1},  {0xFF0000, 43}, {0xFFFFFF, 0},
                                            {0x808080, 64}, {0xC0C0C0, 53}, {0x0000FF, 1},
                                            {0, 1}};
    for (auto [colour, start] : cases) EXPECT_EQ(ComputeAgeStart(colour), start) << colour;
}

TEST(AgePalette, AgeColorLookups) {
    const TAgePalette& p = AgePalette();
    const TColor area = 0x008000;
    EXPECT_EQ(AgeColor(4, 1, area), 0xFF0D01);  // entry 2: red 1, green 13, blue 255
    EXPECT_EQ(AgeColor(3, 1, area), 0xFF0701);
    EXPECT_EQ(AgeColor(253, 1, area), 0xFD0115);  // entry 251: red 21, green 1, blue 253
    EXPECT_EQ(AgeColor(250, 10, area), p[2]);
    // The empty-cell colour is skipped: the next entry is shown instead.
    EXPECT_EQ(AgeColor(87, 1, 0x01FF01), 0x01FF07);  // entry 85 is the Area colour: 86 instead
    EXPECT_EQ(AgeColor(247, 10, p[254]), p[255]);
    // Codes 1 and 2 (from files) stay inside the palette.
    for (int start = 0; start <= 254; ++start) {
        (void)AgeColor(1, start, area);
        (void)AgeColor(2, start, area);
    }
}

TEST(AgePalette, AdvanceAge) {
    const std::pair<int, int> cases[] = {{0, 0},     {1, 1},   {2, 2},   {3, 4},
                                         {252, 253}, {253, 3}, {254, 3}, {255, 255}};
    for (auto [code, next] : cases) EXPECT_EQ(AdvanceAge(code), next) << code;
}

TEST(AgePalette, SurvivorPeriodIs251Generations) {
    // A block never dies; its cells age once per generation.
    TArea area = MakeArea(6, 6, amIsland);
    Live(area, {{2, 2}, {3, 2}, {2, 3}, {3, 3}});
    std::uint8_t painted = 0;
    for (int g = 1; g <= 252; ++g) {
        ComputeNextGeneration(area, true, [&](int c, int r, std::uint8_t code) {
            if (c == 2 && r == 2) painted = code;
        });
        const std::uint8_t expected = g == 250 ? 253 : g == 251 ? 3 : g == 252 ? 4 : 0;
        if (g == 1 || expected != 0) {
            EXPECT_EQ(painted, g == 1 ? 4 : expected) << g;
        }
    }
    EXPECT_EQ(area.cells.State(2, 2), 4);
}

// A step visits only the words near a change; one that was quiet under the
// old rule must still follow a new one.
TEST(Step, RuleChangedBetweenStepsReachesQuietCells) {
    for (std::string_view path : step::AvailablePaths()) {
        ASSERT_TRUE(step::SelectPath(path));
        TArea area = MakeArea(10, 10, amIsland);
        Live(area, {{4, 4}, {5, 4}, {4, 5}, {5, 5}});  // a block: still under B3/S23
        ComputeNextGeneration(area, false);
        ComputeNextGeneration(area, false);
        area.Rule = RuleOfSpins(3, 8, 8);
        ComputeNextGeneration(area, false);
        EXPECT_EQ(area.Number, 0) << path;
        ComputeNextGeneration(area, false);  // empty and quiet now
        // Births from nothing.
        area.Rule = *ParseRule("B0/S");
        ComputeNextGeneration(area, false);
        EXPECT_EQ(area.Number, 100) << path;
    }
}

}  // namespace
}  // namespace vorb

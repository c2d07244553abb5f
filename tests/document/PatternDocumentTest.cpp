// SPDX-License-Identifier: MIT
// A pattern as the document and back: placement, growth, bounded grids, and
// RLE -> Area -> RLE keeping every cell.
#include "PatternDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace vorb::pattern {
namespace {

using TCellSet = std::set<std::pair<int, int>>;

TCellSet LivingCells(const TArea& area) {
    TCellSet cells;
    for (int c = 0; c < area.ColCount; ++c)
        for (int r = 0; r < area.RowCount; ++r)
            if (IsAlive(area.cells.State(c, r))) cells.insert({c, r});
    return cells;
}

TCellSet CellsOf(const TPattern& p, int dx = 0, int dy = 0) {
    TCellSet cells;
    for (int c = 0; c < p.Width; ++c)
        for (int r = 0; r < p.Height; ++r)
            if (p.IsAlive(c, r)) cells.insert({c + dx, r + dy});
    return cells;
}

TPattern Read(std::string_view text) {
    TRefusal error;
    std::optional<TPattern> p = ReadPattern(text, &error);
    EXPECT_TRUE(p) << error.Text();
    return p ? std::move(*p) : TPattern{};
}

TArea Current(int cols, int rows, std::uint8_t model = amHorzClosed) {
    TArea area;
    area.ColCount = cols;
    area.RowCount = rows;
    area.Model = model;
    SetAreaSize(area);
    area.cells.SetState(0, 0, csAgeFirst);  // never carried over
    area.Number = 1;
    area.Generation = 7;
    area.Description = "old";
    return area;
}

TEST(PatternDocumentTest, CentredOrGrownByTheMargin) {
    struct TCase {
        const char* Name;
        int PatternW, PatternH;
        int CurrentW, CurrentH;
        int AreaW, AreaH;
    };
    const TCase cases[] = {
        {"fits", 3, 3, 65, 35, 65, 35},
        {"fits exactly", 65, 35, 65, 35, 65, 35},
        {"too wide", 100, 3, 65, 35, 116, 35},
        {"too tall", 3, 36, 65, 35, 65, 52},
        {"too large both ways", 200, 300, 65, 35, 216, 316},
        {"odd leftover", 4, 4, 7, 7, 7, 7},
        {"one cell in one cell", 1, 1, 1, 1, 1, 1},
        // Growing a very wide Area taller would pass the cell cap: the
        // pattern with its margins instead.
        {"growth past the cap", 10, 5000, 30000, 100, 26, 5016},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        TPattern p;
        p.Width = tc.PatternW;
        p.Height = tc.PatternH;
        p.Alive.assign(static_cast<std::size_t>(p.Width) * p.Height, 0);
        // Both corners alive, so the placement shows.
        p.Alive.front() = p.Alive.back() = 1;
        TRefusal error;
        const std::optional<TArea> area =
            AreaOfPattern(p, Current(tc.CurrentW, tc.CurrentH), &error);
        ASSERT_TRUE(area) << error.Text();
        EXPECT_EQ(area->ColCount, tc.AreaW);
        EXPECT_EQ(area->RowCount, tc.AreaH);
        EXPECT_EQ(area->cells.ColCount(), tc.AreaW);
        EXPECT_EQ(area->cells.RowCount(), tc.AreaH);
        const int left = (tc.AreaW - tc.PatternW) / 2;
        const int top = (tc.AreaH - tc.PatternH) / 2;
        EXPECT_EQ(LivingCells(*area), CellsOf(p, left, top));
        EXPECT_EQ(area->Number, static_cast<int>(CellsOf(p).size()));
        EXPECT_EQ(area->Generation, 0);
        EXPECT_TRUE(area->Description.empty());
        EXPECT_EQ(area->Model, amHorzClosed);  // the pattern names none
        EXPECT_EQ(area->cells.State(left, top), csAgeFirst);
    }
}

TEST(PatternDocumentTest, BoundedGridIsTheAreaExactly) {
    const TPattern p = Read("x = 3, y = 3, rule = B3/S23:T10,8\nbo$2bo$3o!");
    const std::optional<TArea> area = AreaOfPattern(p, Current(65, 35));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->ColCount, 10);
    EXPECT_EQ(area->RowCount, 8);
    EXPECT_EQ(area->Model, amClosed);
    EXPECT_EQ(LivingCells(*area), CellsOf(p, 4, 3));

    // Placed as other Life programs place it, which matters where the edges
    // do not wrap: the grid centred on (0, 0), the box at its "#CXRLE Pos"
    // or else centred on (0, 0) as well, rounding towards the top left.
    const struct {
        const char* Text;
        int Left, Top;
    } placed[] = {
        {"x = 3, y = 3, rule = B3/S23:P20,20\nbo$2bo$3o!", 9, 9},
        {"x = 4, y = 2, rule = B3/S23:P21,20\n4o$4o!", 8, 9},
        {"x = 3, y = 1, rule = B3/S23:P21,21\n3o!", 9, 10},
        {"#CXRLE Pos=-10,-10\nx = 1, y = 1, rule = B3/S23:P20,20\no!", 0, 0},
        {"#CXRLE Pos=7,-2 Gen=5\nx = 3, y = 1, rule = B3/S23:P20,20\n3o!", 17, 8},
        // A position that leaves the grid, or does not read, is not taken.
        {"#CXRLE Pos=8,0\nx = 3, y = 1, rule = B3/S23:P20,20\n3o!", 9, 10},
        {"#CXRLE Pos=x,0\nx = 3, y = 1, rule = B3/S23:P20,20\n3o!", 9, 10},
    };
    for (const auto& k : placed) {
        const TPattern q = Read(k.Text);
        const std::optional<TArea> a = AreaOfPattern(q, Current(65, 35));
        ASSERT_TRUE(a) << k.Text;
        EXPECT_EQ(LivingCells(*a), CellsOf(q, k.Left, k.Top)) << k.Text;
        EXPECT_TRUE(q.Description.empty()) << k.Text;  // the position is no comment
    }

    const std::optional<TArea> island =
        AreaOfPattern(Read("x = 3, y = 3, rule = B3/S23:P2000,3\n3o!"), Current(65, 35));
    ASSERT_TRUE(island);
    EXPECT_EQ(island->ColCount, 2000);
    EXPECT_EQ(island->RowCount, 3);
    EXPECT_EQ(island->Model, amIsland);
}

TEST(PatternDocumentTest, TheRuleIsThePatternsOrStays) {
    TArea current = Current(65, 35);
    current.Rule = *ParseRule("B36/S23");
    // None named: the current rule stays.
    std::optional<TArea> area = AreaOfPattern(Read("x = 1, y = 1\no!"), current);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->Rule, current.Rule);
    // Each notation the header may use.
    for (const char* rule : {"B2/S", "s23/b3", "23/36"}) {
        SCOPED_TRACE(rule);
        area = AreaOfPattern(Read(std::string("x = 1, y = 1, rule = ") + rule + "\no!"), current);
        ASSERT_TRUE(area);
        EXPECT_EQ(area->Rule, *ParseRule(rule));
        EXPECT_EQ(PatternOfArea(*area).Rule, RuleText(*ParseRule(rule)));
    }
    // A rule of another kind of automaton is refused, with the reason.
    TRefusal error;
    EXPECT_FALSE(AreaOfPattern(Read("x = 1, y = 1, rule = B3/S23/G5\no!"), current, &error));
    EXPECT_EQ(error.Text(), "the rule B3/S23/G5 is not a Life-like rule");
    EXPECT_FALSE(AreaOfPattern(Read("x = 1, y = 1, rule = LifeHistory\no!"), current));
}

// RLE -> Area -> RLE: every cell in its place for the bounded models, and the
// same cells (trimmed) for the half-closed ones, which no grid matches.
TEST(PatternDocumentTest, RleAreaRleKeepsTheCells) {
    std::mt19937 random(11);
    for (std::uint8_t model : {amClosed, amIsland, amHorzClosed, amVertClosed}) {
        SCOPED_TRACE(int(model));
        TArea area = Current(37, 23, model);
        for (int c = 0; c < 37; ++c)
            for (int r = 0; r < 23; ++r)
                area.cells.SetState(c, r, random() % 3 == 0 ? std::uint8_t(3 + random() % 250) : 0);
        area.cells.SetState(5, 5, 0);
        area.Number = CountAnimals(area.cells);
        const TCellSet cells = LivingCells(area);

        const std::string rle = WritePattern(PatternOfArea(area), TFormat::Rle);
        const std::optional<TArea> back = AreaOfPattern(Read(rle), Current(65, 35, amIsland));
        ASSERT_TRUE(back);
        if (model == amClosed || model == amIsland) {
            EXPECT_EQ(back->ColCount, 37);
            EXPECT_EQ(back->RowCount, 23);
            EXPECT_EQ(back->Model, model);
            EXPECT_EQ(LivingCells(*back), cells);
            EXPECT_EQ(WritePattern(PatternOfArea(*back), TFormat::Rle), rle);
        } else {
            EXPECT_EQ(back->Model, amIsland);  // the current one stays
            const TPattern written = PatternOfArea(area);
            EXPECT_FALSE(written.Model);
            EXPECT_EQ(written.GridWidth, 0);
            EXPECT_EQ(CellsOf(PatternOfCells(back->cells, 0, 0, 65, 35)), CellsOf(written));
        }
        EXPECT_EQ(back->Number, static_cast<int>(cells.size()));
    }
}

}  // namespace
}  // namespace vorb::pattern

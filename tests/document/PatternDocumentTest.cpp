// SPDX-License-Identifier: MIT
// A pattern as the document and back: placement, growth, bounded grids, and
// RLE -> Area -> RLE keeping every cell.
#include "PatternDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "RefusalTrace.h"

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
    EXPECT_TRUE(p) << RefusalTrace(error);
    return p ? std::move(*p) : TPattern{};
}

TArea Blank(int cols, int rows, std::uint8_t model) {
    TArea area;
    area.ColCount = cols;
    area.RowCount = rows;
    area.Model = model;
    SetAreaSize(area);
    return area;
}

TPattern Corners(int width, int height) {
    TPattern p;
    p.Width = width;
    p.Height = height;
    p.Alive.assign(static_cast<std::size_t>(p.Width) * p.Height, 0);
    // Both corners alive, so the placement shows.
    p.Alive.front() = p.Alive.back() = 1;
    return p;
}

// Room to evolve: at least the largest Area the Properties dialog offers, or
// the pattern with its own size free on each side, within the largest Area a
// pattern opens; the pattern centred, in the model given.
TEST(PatternDocumentTest, RoomToEvolveAroundThePattern) {
    struct TCase {
        const char* Name;
        int PatternW, PatternH;
        int AreaW, AreaH;
        std::optional<std::pair<int, int>> Size;  // asked for
    };
    const TCase cases[] = {
        {"a glider", 3, 3, 1024, 1024, {}},
        {"an empty pattern", 0, 0, 1024, 1024, {}},
        {"exactly a third", 342, 341, 1026, 1024, {}},
        {"wide", 1000, 3, 3000, 1024, {}},
        {"tall", 10, 5000, 1024, 15000, {}},
        {"wider than the largest Area allows thrice", 30000, 10, 32768, 1024, {}},
        // Both sides thrice would pass the cells: the free room shrinks alike.
        {"large both ways", 8000, 8000, 8192, 8192, {}},
        {"large, not square", 20000, 3000, 20304, 3304, {}},
        {"the largest box", kMaxPatternSide, 2, 32768, 1024, {}},
        {"a size asked for", 3, 3, 100, 50, {{100, 50}}},
        {"a size the pattern fills", 100, 50, 100, 50, {{100, 50}}},
        {"a size too small grows to the pattern", 100, 50, 100, 60, {{20, 60}}},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        const TPattern p = tc.PatternW > 0 ? Corners(tc.PatternW, tc.PatternH) : TPattern{};
        if (!tc.Size) {
            EXPECT_EQ(PatternAreaSize(tc.PatternW, tc.PatternH), std::pair(tc.AreaW, tc.AreaH));
        }
        if (std::int64_t{tc.AreaW} * tc.AreaH > (std::int64_t{1} << 24)) continue;
        TRefusal error;
        const std::optional<TArea> area = AreaOfPattern(p, amHorzClosed, &error, tc.Size);
        ASSERT_TRUE(area) << RefusalTrace(error);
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
        EXPECT_EQ(area->Rule, TLifeRule{});
        if (tc.PatternW > 0) {
            EXPECT_EQ(area->cells.State(left, top), csAgeFirst);
        }
    }
    // Every box the readers take keeps to the largest Area, with its margins.
    for (const auto& [pw, ph] : {std::pair{1, 1},
                                 {100, 4000},
                                 {8176, 8176},
                                 {kMaxPatternSide, 2032},
                                 {2032, kMaxPatternSide}}) {
        const auto [w, h] = PatternAreaSize(pw, ph);
        EXPECT_LE(std::int64_t{w} * h, kMaxPatternAreaCells) << pw << " x " << ph;
        EXPECT_GE(w, pw + 2 * kPatternMargin) << pw << " x " << ph;
        EXPECT_GE(h, ph + 2 * kPatternMargin) << pw << " x " << ph;
    }
}

TEST(PatternDocumentTest, BoundedGridIsTheAreaExactly) {
    const TPattern p = Read("x = 3, y = 3, rule = B3/S23:T10,8\nbo$2bo$3o!");
    const std::optional<TArea> area = AreaOfPattern(p, amHorzClosed);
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
        const std::optional<TArea> a = AreaOfPattern(q, amHorzClosed);
        ASSERT_TRUE(a) << k.Text;
        EXPECT_EQ(LivingCells(*a), CellsOf(q, k.Left, k.Top)) << k.Text;
        EXPECT_TRUE(q.Description.empty()) << k.Text;  // the position is no comment
    }

    const std::optional<TArea> island =
        AreaOfPattern(Read("x = 3, y = 3, rule = B3/S23:P2000,3\n3o!"), amHorzClosed);
    ASSERT_TRUE(island);
    EXPECT_EQ(island->ColCount, 2000);
    EXPECT_EQ(island->RowCount, 3);
    EXPECT_EQ(island->Model, amIsland);
}

TEST(PatternDocumentTest, TheRuleIsThePatternsOrLife) {
    // None named: a Life pattern, as the Life community reads it, whatever
    // rule the document had.
    for (const char* text :
         {"x = 1, y = 1\no!", "!c\nO\n", "#Life 1.06\n0 0\n", "#Life 1.05\n*\n"}) {
        SCOPED_TRACE(text);
        const std::optional<TArea> area = AreaOfPattern(Read(text), amClosed);
        ASSERT_TRUE(area);
        EXPECT_EQ(area->Rule, TLifeRule{});
    }
    // Each notation the header may use.
    for (const char* rule : {"B2/S", "s23/b3", "23/36", "B36S23", "Day & Night"}) {
        SCOPED_TRACE(rule);
        const std::optional<TArea> area =
            AreaOfPattern(Read(std::string("x = 1, y = 1, rule = ") + rule + "\no!"), amClosed);
        ASSERT_TRUE(area);
        EXPECT_EQ(area->Rule, *ParseRule(rule));
        EXPECT_EQ(PatternOfArea(*area).Rule, RuleText(*ParseRule(rule)));
    }
    // A rule of another kind of automaton is refused, with the reason.
    TPattern other = Read("x = 1, y = 1\no!");
    other.Rule = "B3/S23/G5";
    TRefusal error;
    EXPECT_FALSE(AreaOfPattern(other, amClosed, &error));
    EXPECT_EQ(error.Kind, TRefusalKind::NotLifeLike) << RefusalTrace(error);
    EXPECT_EQ(error.Value1, "B3/S23/G5");
}

// RLE -> Area -> RLE: every cell in its place for the bounded models, and the
// same cells (trimmed) for the half-closed ones, which no grid matches. The
// file holds the living cells' box, and the position where centring would
// put them elsewhere.
TEST(PatternDocumentTest, RleAreaRleKeepsTheCells) {
    std::mt19937 random(11);
    for (std::uint8_t model : {amClosed, amIsland, amHorzClosed, amVertClosed})
        for (bool sparse : {false, true}) {
            SCOPED_TRACE(int(model));
            SCOPED_TRACE(sparse);
            TArea area = Blank(37, 23, model);
            for (int c = 0; c < 37; ++c)
                for (int r = 0; r < 23; ++r)
                    area.cells.SetState(c, r,
                                        random() % 3 == 0 ? std::uint8_t(3 + random() % 250) : 0);
            area.cells.SetState(5, 5, 0);
            if (sparse) {
                area = Blank(37, 23, model);
                area.cells.SetState(1, 0, csAgeFirst);  // a corner of the Area, far from its centre
                area.cells.SetState(3, 2, 90);
            }
            area.Number = CountAnimals(area.cells);
            const TCellSet cells = LivingCells(area);

            const std::string rle = WritePattern(PatternOfArea(area), TFormat::Rle);
            const std::optional<TArea> back = AreaOfPattern(Read(rle), amIsland);
            ASSERT_TRUE(back);
            if (model == amClosed || model == amIsland) {
                EXPECT_EQ(rle.starts_with("#CXRLE Pos=-17,-11\nx = 3, y = 3"), sparse) << rle;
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
                EXPECT_EQ(
                    CellsOf(PatternOfCells(back->cells, 0, 0, back->ColCount, back->RowCount)),
                    CellsOf(written));
            }
            EXPECT_EQ(back->Number, static_cast<int>(cells.size()));
        }
}

}  // namespace
}  // namespace vorb::pattern

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "Generation.h"
#include "PopulationHistory.h"

namespace vorb {
namespace {

using TBucket = TPopulationHistory::TBucket;
using TPeriod = TPopulationHistory::TPeriod;

// A count that jumps about, so that every bucket has a distinct min and max.
std::int32_t ScriptedCount(std::int64_t g) {
    return static_cast<std::int32_t>((g * 7919) % 1000 + (g % 97 == 0 ? 5000 : 0));
}

void RecordScript(TPopulationHistory& history, std::int32_t generations) {
    for (std::int32_t g = 0; g < generations; ++g) {
        history.Record(g, ScriptedCount(g), static_cast<std::uint64_t>(g));
    }
}

TEST(PopulationHistory, PlotHoldsEveryCountOfAShortRun) {
    TPopulationHistory history;
    RecordScript(history, 300);
    const std::vector<TBucket> plot = history.Plot(1000);
    ASSERT_EQ(plot.size(), 300u);
    for (std::int32_t g = 0; g < 300; ++g) {
        EXPECT_EQ(plot[g], (TBucket{g, g, ScriptedCount(g), ScriptedCount(g)})) << g;
        EXPECT_EQ(history.CountAt(g), ScriptedCount(g));
    }
    EXPECT_EQ(history.CountAt(300), std::nullopt);
}

// Each bucket holds the least and greatest count of exactly its generations,
// and the buckets cover the history without gap or overlap.
void ExpectBucketsMatchScript(const TPopulationHistory& history, int columns) {
    const std::vector<TBucket> plot = history.Plot(columns);
    ASSERT_FALSE(plot.empty());
    EXPECT_LE(plot.size(), static_cast<std::size_t>(columns));
    EXPECT_EQ(plot.front().First, history.FirstGeneration());
    EXPECT_EQ(plot.back().Last, history.LastGeneration());
    std::int32_t next = history.FirstGeneration();
    for (const TBucket& bucket : plot) {
        ASSERT_EQ(bucket.First, next);
        ASSERT_LE(bucket.First, bucket.Last);
        next = bucket.Last + 1;
    }
    // Exact generations give exact bounds; where old generations share a
    // bucket of their own the bounds still hold every count.
    for (const TBucket& bucket : plot) {
        std::int32_t lo = ScriptedCount(bucket.First), hi = lo;
        for (std::int64_t g = bucket.First; g <= bucket.Last; ++g) {
            lo = std::min(lo, ScriptedCount(g));
            hi = std::max(hi, ScriptedCount(g));
        }
        if (bucket.First >= history.LastGeneration() - TPopulationHistory::kCapacity + 1) {
            ASSERT_EQ(bucket.Min, lo) << bucket.First;
            ASSERT_EQ(bucket.Max, hi) << bucket.First;
        } else {
            ASSERT_LE(bucket.Min, lo) << bucket.First;
            ASSERT_GE(bucket.Max, hi) << bucket.First;
        }
    }
}

TEST(PopulationHistory, BucketsKeepMinAndMax) {
    TPopulationHistory history;
    RecordScript(history, 5000);
    for (int columns : {1, 7, 640, 4999, 5000}) {
        SCOPED_TRACE(columns);
        ExpectBucketsMatchScript(history, columns);
    }
}

TEST(PopulationHistory, GenerationsBeyondTheRingFoldIntoFewBuckets) {
    TPopulationHistory history;
    const std::int32_t n = 3 * TPopulationHistory::kCapacity + 12345;
    RecordScript(history, n);
    EXPECT_EQ(history.FirstGeneration(), 0);
    EXPECT_EQ(history.LastGeneration(), n - 1);
    const std::int32_t ringFirst = n - TPopulationHistory::kCapacity;
    EXPECT_EQ(history.CountAt(ringFirst - 1), std::nullopt);
    EXPECT_EQ(history.CountAt(ringFirst), ScriptedCount(ringFirst));
    for (int columns : {1, 300, 2000}) {
        SCOPED_TRACE(columns);
        ExpectBucketsMatchScript(history, columns);
    }

    // A lone peak and trough among old generations still show in the plot.
    history.Clear();
    for (std::int32_t g = 0; g < n; ++g) {
        history.Record(g, g == 5 ? 99999 : g == 6 ? 0 : 10, 0);
    }
    for (int columns : {1, 300, 2000}) {
        SCOPED_TRACE(columns);
        const std::vector<TBucket> plot = history.Plot(columns);
        EXPECT_EQ(plot.front().Max, 99999);
        EXPECT_EQ(plot.front().Min, 0);
        for (std::size_t i = 1; i < plot.size(); ++i) {
            if (plot[i].First > 6) {
                EXPECT_EQ(plot[i].Min, 10) << plot[i].First;
            }
        }
    }
}

TEST(PopulationHistory, AGenerationOutOfTurnStartsAnew) {
    struct TCase {
        const char* name;
        std::int32_t generation;
    };
    for (const TCase& c : {TCase{"reset to 0", 0}, TCase{"same again", 9}, TCase{"gap", 20},
                           TCase{"backwards", 4}}) {
        SCOPED_TRACE(c.name);
        TPopulationHistory history;
        RecordScript(history, 10);
        history.Record(c.generation, 42, 1234);
        EXPECT_EQ(history.FirstGeneration(), c.generation);
        EXPECT_EQ(history.LastGeneration(), c.generation);
        EXPECT_EQ(history.Plot(100), (std::vector<TBucket>{{c.generation, c.generation, 42, 42}}));
    }
}

TArea MakeArea(int cols, int rows, std::initializer_list<std::pair<int, int>> cells) {
    TArea area;
    area.ColCount = cols;
    area.RowCount = rows;
    area.Model = amIsland;
    SetAreaSize(area);
    for (auto [c, r] : cells) area.cells.SetState(c, r, csAgeFirst);
    area.Number = CountAnimals(area.cells);
    return area;
}

// Runs the core step, recording each generation; the generation at which
// the period was first claimed, or -1.
std::int32_t RunUntilPeriod(TArea& area, TPopulationHistory& history, int generations) {
    history.Record(area.Generation, area.Number, LivingFingerprint(area.cells));
    for (int i = 0; i < generations; ++i) {
        ComputeNextGeneration(area, true);
        history.Record(area.Generation, area.Number, LivingFingerprint(area.cells));
        if (history.Period()) return area.Generation;
    }
    return -1;
}

TEST(PopulationHistory, PeriodOfOscillatorsAfterThreeCycles) {
    struct TCase {
        const char* name;
        TArea area;
        std::int32_t period;
    };
    std::vector<std::pair<int, int>> pulsar;
    // One quarter's three bars, mirrored into the four quadrants around (8, 8).
    for (int d : {2, 3, 4}) {
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                pulsar.push_back({8 + sx * d, 8 + sy * 1});
                pulsar.push_back({8 + sx * d, 8 + sy * 6});
                pulsar.push_back({8 + sx * 1, 8 + sy * d});
                pulsar.push_back({8 + sx * 6, 8 + sy * d});
            }
        }
    }
    TArea pulsarArea = MakeArea(17, 17, {});
    for (auto [c, r] : pulsar) pulsarArea.cells.SetState(c, r, csAgeFirst);
    pulsarArea.Number = CountAnimals(pulsarArea.cells);
    ASSERT_EQ(pulsarArea.Number, 48);

    TCase cases[] = {
        {"block", MakeArea(6, 6, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}), 1},
        {"blinker", MakeArea(5, 5, {{1, 2}, {2, 2}, {3, 2}}), 2},
        {"pulsar", std::move(pulsarArea), 3},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPopulationHistory history;
        EXPECT_EQ(RunUntilPeriod(c.area, history, 50), 3 * c.period);
        EXPECT_EQ(history.Period(), (TPeriod{c.period, 0}));
        // It stays claimed while the cells go on repeating.
        for (int i = 0; i < 10; ++i) {
            ComputeNextGeneration(c.area, true);
            history.Record(c.area.Generation, c.area.Number, LivingFingerprint(c.area.cells));
        }
        EXPECT_EQ(history.Period(), (TPeriod{c.period, 0}));
        // A change of the cells that the step did not make ends it.
        history.Record(c.area.Generation + 1, c.area.Number, 12345);
        EXPECT_EQ(history.Period(), std::nullopt);
    }
}

TEST(PopulationHistory, PeriodStartsWhereTheCellsFirstRepeat) {
    // A pre-block (three cells of a block) becomes a block after one step.
    TArea area = MakeArea(6, 6, {{2, 2}, {2, 3}, {3, 2}});
    TPopulationHistory history;
    EXPECT_EQ(RunUntilPeriod(area, history, 20), 4);
    EXPECT_EQ(history.Period(), (TPeriod{1, 1}));
}

TEST(PopulationHistory, NoPeriodWhileASoupChanges) {
    TArea area = MakeArea(24, 24, {});
    std::mt19937 random(7);
    for (int c = 6; c < 18; ++c) {
        for (int r = 6; r < 18; ++r) {
            if (random() % 2) area.cells.SetState(c, r, csAgeFirst);
        }
    }
    area.Number = CountAnimals(area.cells);
    TPopulationHistory history;
    std::set<std::uint64_t> prints;
    history.Record(0, area.Number, LivingFingerprint(area.cells));
    prints.insert(LivingFingerprint(area.cells));
    for (int g = 1; g <= 40; ++g) {
        ComputeNextGeneration(area, true);
        const std::uint64_t print = LivingFingerprint(area.cells);
        history.Record(area.Generation, area.Number, print);
        ASSERT_TRUE(prints.insert(print).second) << "the soup repeated at " << g;
        EXPECT_EQ(history.Period(), std::nullopt) << g;
    }
}

TEST(LivingFingerprint, ListsWhereCellsLiveNotTheirAges) {
    TArea young = MakeArea(70, 130, {{0, 0}, {69, 129}, {5, 64}});
    TArea old = MakeArea(70, 130, {});
    old.cells.SetState(0, 0, 200);
    old.cells.SetState(69, 129, 255);
    old.cells.SetState(5, 64, csAgeFirst);
    old.cells.SetState(3, 3, csVacate);  // inert codes are not alive
    old.cells.SetState(4, 4, csBorn);
    EXPECT_EQ(LivingFingerprint(young.cells), LivingFingerprint(old.cells));

    // The State bytes tell the same as the core's living bits, which a
    // writable State column makes out of date until the next step.
    TArea soup = MakeArea(70, 130, {});
    std::mt19937 random(3);
    for (int c = 0; c < 70; ++c) {
        for (int r = 0; r < 130; ++r) {
            if (random() % 3 == 0) soup.cells.SetState(c, r, csAgeFirst);
        }
    }
    ComputeNextGeneration(soup, true);
    ASSERT_TRUE(soup.cells.LivingBitsCurrent());
    const std::uint64_t fromBits = LivingFingerprint(soup.cells);
    (void)soup.cells.MutableStateColumn(0);
    ASSERT_FALSE(soup.cells.LivingBitsCurrent());
    EXPECT_EQ(LivingFingerprint(soup.cells), fromBits);

    // One living cell anywhere, on every grid: all different, none equal to
    // the empty grid's; the same cell on another grid size differs too.
    std::set<std::uint64_t> prints;
    for (auto [cols, rows] : {std::pair{1, 1}, {3, 70}, {70, 3}, {2, 129}}) {
        TArea empty = MakeArea(cols, rows, {});
        ASSERT_TRUE(prints.insert(LivingFingerprint(empty.cells)).second);
        for (int c = 0; c < cols; ++c) {
            for (int r = 0; r < rows; ++r) {
                TArea one = MakeArea(cols, rows, {{c, r}});
                ASSERT_TRUE(prints.insert(LivingFingerprint(one.cells)).second)
                    << cols << "x" << rows << " at " << c << "," << r;
            }
        }
    }
}

}  // namespace
}  // namespace vorb

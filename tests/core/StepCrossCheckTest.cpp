// SPDX-License-Identifier: MIT
// The fast generation step against the literal reference, generation by
// generation, on every kernel build this machine runs and on one thread, two,
// and the default pool.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

#include "Generation.h"
#include "ReferenceStep.h"

namespace vorb {
namespace {

using reference::TPaint;
using reference::TRefArea;

TLifeRule Rule(const char* text) {
    const std::optional<TLifeRule> rule = TLifeRule::Parse(text);
    EXPECT_TRUE(rule.has_value()) << text;
    return rule.value_or(TLifeRule{});
}

// The default rule, births from nothing, everything born and nothing dying,
// an empty survival band (B2/S, Seeds), and a few others from the spins; then
// rules the spins cannot show: HighLife, Day & Night, and odd counts only.
const TLifeRule kRules[] = {RuleOfSpins(3, 2, 3), RuleOfSpins(0, 2, 3), RuleOfSpins(8, 0, 8),
                            RuleOfSpins(3, 0, 8), RuleOfSpins(2, 3, 2), RuleOfSpins(8, 8, 8),
                            RuleOfSpins(1, 0, 0), RuleOfSpins(6, 1, 5), Rule("B36/S23"),
                            Rule("B3678/S34678"), Rule("B1357/S1357")};

std::uint8_t RandomCode(std::mt19937& rng, double density) {
    std::uniform_real_distribution<double> u(0, 1);
    if (u(rng) >= density) return 0;
    switch (rng() % 8) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return static_cast<std::uint8_t>(250 + rng() % 6);  // 250..255: wraps soon
        case 3:
            return 3;
        default:
            return static_cast<std::uint8_t>(3 + rng() % 251);
    }
}

void Put(TArea& area, TRefArea& ref, int c, int r, TCell cell) {
    area.cells.SetCell(c, r, cell);
    ref.cells[c][r] = cell;
}

void ExpectSame(const TArea& area, const TRefArea& ref, const std::string& where) {
    ASSERT_EQ(area.Number, ref.Number) << where;
    ASSERT_EQ(area.Generation, ref.Generation) << where;
    for (int c = 0; c < ref.ColCount; ++c) {
        for (int r = 0; r < ref.RowCount; ++r) {
            ASSERT_EQ(area.cells.Cell(c, r), ref.cells[c][r])
                << where << " cell " << c << "," << r << " state " << int(area.cells.State(c, r))
                << "/" << int(ref.cells[c][r].State) << " pending " << int(area.cells.Pending(c, r))
                << "/" << int(ref.cells[c][r].Pending);
        }
    }
}

struct TSize {
    int Cols, Rows, Generations;
};

// Runs a test body with the step on a given kernel and number of threads.
class TStepSetup {
public:
    TStepSetup(const std::string& path, int threads) {
        EXPECT_TRUE(step::SelectPath(path));
        step::SetThreads(threads);
    }
    ~TStepSetup() {
        step::SetThreads(0);
        step::SelectPath(step::AvailablePaths().front());
    }
};

// Records every paint; forks record their own bands and are joined in order.
struct TRecorder {
    std::vector<TPaint> painted;
    void operator()(int c, int r, std::uint8_t code) { painted.emplace_back(c, r, code); }
    TRecorder Fork() const { return {}; }
    void Join(TRecorder&& band) {
        // Bands cover increasing, disjoint column ranges.
        if (!painted.empty() && !band.painted.empty()) {
            EXPECT_LT(std::get<0>(painted.back()), std::get<0>(band.painted.front()));
        }
        painted.insert(painted.end(), band.painted.begin(), band.painted.end());
    }
};

// A recorder that also takes busy words whole, as the view's painter does.
struct TWordRecorder : TRecorder {
    void PaintWord(int c, int row, std::uint64_t bits, const std::uint8_t* pending) {
        EXPECT_NE(bits, 0u);
        EXPECT_EQ(row % 64, 0);
        for (; bits != 0; bits &= bits - 1) {
            const int i = std::countr_zero(bits);
            painted.emplace_back(c, row + i, pending[i]);
        }
    }
    TWordRecorder Fork() const { return {}; }
    void Join(TWordRecorder&& band) { TRecorder::Join(std::move(band)); }
};

// Writes a few cells through the writable column views, as files and full
// repaints do.
void EditColumn(TArea& area, TRefArea& ref, std::mt19937& rng) {
    const int c = static_cast<int>(rng() % area.ColCount);
    std::uint8_t* state = area.cells.MutableStateColumn(c);
    std::uint8_t* pending = area.cells.MutablePendingColumn(c);
    for (int k = 0; k < 4; ++k) {
        const int r = static_cast<int>(rng() % area.RowCount);
        state[r] = RandomCode(rng, 0.7);
        pending[r] = RandomCode(rng, 0.5);
        ref.cells[c][r] = {state[r], pending[r]};
    }
}

class StepCrossCheck : public ::testing::TestWithParam<std::tuple<std::string, TSize, int>> {};

TEST_P(StepCrossCheck, MatchesLiteralReference) {
    const auto& [path, size, threads] = GetParam();
    const TStepSetup setup(path, threads);
    std::mt19937 rng(size.Cols * 7919 + size.Rows);
    for (std::uint8_t model = 0; model <= 3; ++model) {
        for (const TLifeRule& rule : kRules) {
            for (bool colorEach : {true, false}) {
                TArea area;
                area.ColCount = size.Cols;
                area.RowCount = size.Rows;
                area.Model = model;
                area.Rule = rule;
                SetAreaSize(area);
                TRefArea ref;
                ref.ColCount = size.Cols;
                ref.RowCount = size.Rows;
                ref.Model = model;
                ref.Birth = rule.Birth;
                ref.Survive = rule.Survive;
                ref.cells.assign(size.Cols, std::vector<TCell>(size.Rows));
                const double density = 0.05 + (rng() % 50) / 100.0;
                for (int c = 0; c < size.Cols; ++c)
                    for (int r = 0; r < size.Rows; ++r)
                        Put(area, ref, c, r, {RandomCode(rng, density), 0});

                const std::string where = "model " + std::to_string(model) + " rule " +
                                          RuleText(rule) + " colorEach " +
                                          std::to_string(colorEach);
                for (int g = 0; g < size.Generations; ++g) {
                    // Plain painters are called in order on this thread; band
                    // painters from the bands, by cell or also by word.
                    std::vector<TPaint> painted;
                    if (g % 3 == 0) {
                        ComputeNextGeneration(area, colorEach,
                                              [&](int c, int r, std::uint8_t code) {
                                                  painted.emplace_back(c, r, code);
                                              });
                    } else if (g % 3 == 1) {
                        TRecorder recorder;
                        ComputeNextGeneration(area, colorEach, recorder);
                        painted = std::move(recorder.painted);
                    } else {
                        TWordRecorder recorder;
                        ComputeNextGeneration(area, colorEach, recorder);
                        painted = std::move(recorder.painted);
                    }
                    const std::vector<TPaint> expected = reference::RefStep(ref, colorEach);
                    ASSERT_EQ(painted, expected) << where << " generation " << g;
                    ExpectSame(area, ref, where + " generation " + std::to_string(g));
                    // Edits between generations, as the mouse and the region
                    // commands make them, leave stale Pending bytes behind.
                    if (g % 5 == 4) {
                        for (int k = 0; k < 3; ++k) {
                            const int c = static_cast<int>(rng() % size.Cols);
                            const int r = static_cast<int>(rng() % size.Rows);
                            Put(area, ref, c, r, {RandomCode(rng, 0.8), RandomCode(rng, 0.8)});
                        }
                    }
                    if (g % 7 == 3) EditColumn(area, ref, rng);
                }
            }
        }
    }
}

std::vector<std::tuple<std::string, TSize, int>> Cases() {
    const TSize sizes[] = {{1, 1, 300},
                           {1, 7, 300},
                           {7, 1, 300},
                           {2, 2, 300},
                           {3, 3, 300},
                           {65, 35, 300},
                           {40, 3, 60},
                           {130, 130, 40},
                           {1024, 1024, 2},
                           // 64 words of 64 rows, and one more.
                           {3, 4096, 12},
                           {3, 4097, 12},
                           // Files may bring columns taller than 65 535 rows.
                           {2, 70000, 3}};
    std::vector<std::tuple<std::string, TSize, int>> cases;
    for (std::string_view path : step::AvailablePaths())
        for (const TSize& s : sizes)
            for (int threads : {1, 2, 0}) cases.emplace_back(std::string(path), s, threads);
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<std::string, TSize, int>>& info) {
    const TSize& size = std::get<1>(info.param);
    const int threads = std::get<2>(info.param);
    return std::get<0>(info.param) + "_" + std::to_string(size.Cols) + "x" +
           std::to_string(size.Rows) + "_" +
           (threads == 0 ? std::string("pool") : std::to_string(threads) + "threads");
}

INSTANTIATE_TEST_SUITE_P(AllPaths, StepCrossCheck, ::testing::ValuesIn(Cases()), CaseName);

// A sparse Area where most columns are skipped: gliders on 1024 x 1024, with
// stale Pending bytes left in far columns by edits.
TEST(StepCrossCheckSparse, GlidersOnLargeArea) {
    for (std::string_view path : step::AvailablePaths()) {
        for (std::uint8_t model = 0; model <= 3; ++model) {
            // Two threads on a sparse Area, so the bands see quiet neighbours.
            const TStepSetup setup(std::string(path), model % 2 == 0 ? 1 : 2);
            TArea area;
            area.ColCount = area.RowCount = 1024;
            area.Model = model;
            SetAreaSize(area);
            TRefArea ref;
            ref.ColCount = ref.RowCount = 1024;
            ref.Model = model;
            ref.cells.assign(1024, std::vector<TCell>(1024));
            // Gliders near each edge so they cross it (or break up) within the run.
            const int at[][2] = {{0, 0}, {1020, 500}, {500, 1021}, {1019, 1019}, {300, 300}};
            const int glider[][2] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
            for (const auto& p : at)
                for (const auto& g : glider)
                    Put(area, ref, (p[0] + g[0]) % 1024, (p[1] + g[1]) % 1024, {3, 0});
            Put(area, ref, 700, 10, {0, 2});  // a stale Pending far from life
            for (int g = 0; g < 24; ++g) {
                std::vector<TPaint> painted;
                ComputeNextGeneration(area, true, [&](int c, int r, std::uint8_t code) {
                    painted.emplace_back(c, r, code);
                });
                ASSERT_EQ(painted, reference::RefStep(ref, true)) << path << " model " << +model;
                ExpectSame(area, ref, std::string(path) + " generation " + std::to_string(g));
                // Edits in quiet space must wake it: a blinker drawn there, a
                // stale Pending, and a cell across a word's edge (rows 63, 64).
                if (g == 10) {
                    for (int r = 600; r < 603; ++r) Put(area, ref, 600, r, {3, 0});
                    Put(area, ref, 800, 63, {3, 0});
                    Put(area, ref, 801, 64, {3, 0});
                    Put(area, ref, 799, 64, {3, 0});
                }
                if (g == 15) Put(area, ref, 900, 40, {0, 1});
            }
        }
    }
}

// The rule changed between generations (as Properties does): every cell
// follows the new rule at once, also where the Area had settled.
TEST(StepCrossCheckRuleChange, EveryCellFollowsTheNewRule) {
    for (std::string_view path : step::AvailablePaths()) {
        for (int threads : {1, 2, 0}) {
            const TStepSetup setup(std::string(path), threads);
            std::mt19937 rng(threads + 17);
            TArea area;
            area.ColCount = 130;
            area.RowCount = 130;
            SetAreaSize(area);
            TRefArea ref;
            ref.ColCount = ref.RowCount = 130;
            ref.cells.assign(130, std::vector<TCell>(130));
            for (int c = 0; c < 130; ++c)
                for (int r = 0; r < 130; ++r) Put(area, ref, c, r, {RandomCode(rng, 0.3), 0});
            int g = 0;
            // Long enough under the default rule for most words to settle,
            // then a few generations under each rule in turn.
            for (const int generations : {150, 6}) {
                for (const TLifeRule& rule : kRules) {
                    if (generations == 150 && rule != TLifeRule{}) continue;
                    area.Rule = rule;
                    ref.Birth = rule.Birth;
                    ref.Survive = rule.Survive;
                    for (int k = 0; k < generations; ++k, ++g) {
                        std::vector<TPaint> painted;
                        ComputeNextGeneration(area, g % 3 != 0,
                                              [&](int c, int r, std::uint8_t code) {
                                                  painted.emplace_back(c, r, code);
                                              });
                        ASSERT_EQ(painted, reference::RefStep(ref, g % 3 != 0))
                            << path << " " << threads << " threads, " << RuleText(rule)
                            << " generation " << g;
                        ExpectSame(area, ref, std::string(path) + " " + RuleText(rule));
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vorb

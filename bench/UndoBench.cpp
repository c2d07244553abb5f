// SPDX-License-Identifier: MIT
// Cost of the Undo history at the largest Area, 1024 x 1024: recording a step
// after a 100-generation run of a fresh soup and after a one-cell stroke, the
// bytes each step keeps, and the time to undo each.
//
//   build/bench/undo_bench
//
// "step_bytes" is what the step adds to the history (the baseline copy of the
// Area, 2 bytes a cell, is held once whatever the number of steps).
#include <benchmark/benchmark.h>

#include <random>

#include "Generation.h"
#include "UndoHistory.h"

namespace {

using namespace vorb;

constexpr int kSide = 1024;

TArea FreshSoup() {
    TArea area;
    area.ColCount = area.RowCount = kSide;
    SetAreaSize(area);
    std::mt19937 random(2026);
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (random() % 2) area.cells.SetCell(c, r, {csAgeFirst, csBorn});
        }
    }
    area.Number = CountAnimals(area.cells);
    return area;
}

// The Area before and after the step measured.
struct TEdit {
    TArea Before, After;
};

const TEdit& Run() {
    static const TEdit edit = [] {
        TEdit e{FreshSoup(), {}};
        e.After = e.Before;
        for (int i = 0; i < 100; ++i) ComputeNextGeneration(e.After, true);
        return e;
    }();
    return edit;
}

const TEdit& Stroke() {
    static const TEdit edit = [] {
        TEdit e{Run().After, {}};
        e.After = e.Before;
        e.After.cells.SetCell(500, 500, {csAgeFirst, csBorn});
        e.After.Number = CountAnimals(e.After.cells);
        e.After.Generation = 0;
        return e;
    }();
    return edit;
}

void Record(benchmark::State& state, const TEdit& edit) {
    std::size_t stepBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TUndoHistory history;
        history.Reset(edit.Before);
        const std::size_t baseline = history.Bytes();
        state.ResumeTiming();
        benchmark::DoNotOptimize(history.Record(edit.After));
        stepBytes = history.Bytes() - baseline;
    }
    state.counters["step_bytes"] = static_cast<double>(stepBytes);
}

void Undo(benchmark::State& state, const TEdit& edit) {
    for (auto _ : state) {
        state.PauseTiming();
        TUndoHistory history;
        history.Reset(edit.Before);
        history.Record(edit.After);
        TArea area = edit.After;
        state.ResumeTiming();
        benchmark::DoNotOptimize(history.Undo(area));
    }
}

void RecordRun(benchmark::State& state) {
    Record(state, Run());
}
void RecordStroke(benchmark::State& state) {
    Record(state, Stroke());
}
void UndoRun(benchmark::State& state) {
    Undo(state, Run());
}
void UndoStroke(benchmark::State& state) {
    Undo(state, Stroke());
}

BENCHMARK(RecordRun)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoRun)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoStroke)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

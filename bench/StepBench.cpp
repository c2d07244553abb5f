// SPDX-License-Identifier: MIT
// Cost of the generation step per cell-generation, with age colouring on and a
// painter that does the view's work for the painted cells, beside the literal
// reference.
//
//   ./scripts/bench.sh                       (this and bgolly on the same soups)
//   build/bench/step_bench --benchmark_filter='Step/1024/.*/threads:1'
//
// One iteration is one generation; "ns_per_cell" is the figure to read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Generation.h"
#include "PaintCodes.h"
#include "PlaneAllocator.h"
#include "ReferenceStep.h"

namespace {

using namespace vorb;

enum class TKind { Fresh, Settled, Sparse };

TArea MakeSoup(int cols, int rows, TKind kind) {
    TArea area;
    area.ColCount = cols;
    area.RowCount = rows;
    area.Model = amClosed;
    SetAreaSize(area);
    std::mt19937 rng(12345);
    if (kind == TKind::Sparse) {
        // A few gliders spread over the Area.
        const int glider[][2] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
        for (int k = 0; k < 4; ++k) {
            const int x = static_cast<int>(rng() % cols), y = static_cast<int>(rng() % rows);
            for (const auto& g : glider)
                area.cells.SetState((x + g[0]) % cols, (y + g[1]) % rows, 3);
        }
    } else {
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) area.cells.SetState(c, r, (rng() & 1) ? 3 : 0);
    }
    if (kind == TKind::Settled) {
        for (int g = 0; g < 1000; ++g) ComputeNextGeneration(area, true);
    }
    return area;
}

// What the view does with painted cells: it keeps one byte per cell (a plane
// stored as the cells' are), indexing the colours it composes with, so a
// painted cell is a table lookup and one byte store, and a word of them a few
// vector selects.
struct TCodePainter {
    std::uint8_t* codes;
    int rows;
    const std::uint32_t* table;
    void operator()(int c, int r, std::uint8_t code) const {
        codes[static_cast<std::size_t>(c) * rows + r] = static_cast<std::uint8_t>(table[code]);
    }
    void PaintWord(int c, int row, std::uint64_t bits, const std::uint8_t* pending) const {
        if (row + 64 <= rows) {
            PaintCodeWord(codes + static_cast<std::size_t>(c) * rows + row, bits, pending,
                          {static_cast<std::uint8_t>(table[csVacate]),
                           static_cast<std::uint8_t>(table[csBorn])});
            return;
        }
        PaintEachCell(*this, c, row, bits, pending);
    }
    // Bands paint disjoint columns of the same store.
    TCodePainter Fork() const { return *this; }
    void Join(TCodePainter&&) {}
};

// Step code to the stored byte: the view's colour index of the cell.
std::vector<std::uint32_t> CodeTable() {
    std::vector<std::uint32_t> table(256);
    for (int code = 0; code < 256; ++code) table[code] = code == csVacate ? 0 : code;
    return table;
}

void SetCounters(benchmark::State& state, int cols, int rows) {
    const double cells = double(cols) * rows;
    state.counters["ns_per_cell"] = benchmark::Counter(
        cells * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["gens_per_s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void Step(benchmark::State& state, int cols, int rows, TKind kind, std::string_view path,
          int threads) {
    if (!step::SelectPath(path)) {
        state.SkipWithError("kernel not available here");
        return;
    }
    step::SetThreads(threads);
    const TArea soup = MakeSoup(cols, rows, kind);
    TArea area = soup;
    TPlane<std::uint8_t> codes(static_cast<std::size_t>(cols) * rows);
    const std::vector<std::uint32_t> table = CodeTable();
    TCodePainter painter{codes.data(), rows, table.data()};
    for (auto _ : state) {
        // A fresh soup is only fresh for one generation: restore it untimed.
        if (kind == TKind::Fresh) area = soup;
        const auto t0 = std::chrono::steady_clock::now();
        ComputeNextGeneration(area, true, painter);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    benchmark::DoNotOptimize(codes.data());
    SetCounters(state, cols, rows);
    step::SetThreads(0);
}

void Reference(benchmark::State& state, int cols, int rows, TKind kind) {
    const TArea soup = MakeSoup(cols, rows, kind);
    reference::TRefArea ref;
    ref.ColCount = cols;
    ref.RowCount = rows;
    ref.Model = amClosed;
    ref.cells.assign(cols, std::vector<TCell>(rows));
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) ref.cells[c][r] = soup.cells.Cell(c, r);
    const reference::TRefArea start = ref;
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(cols) * rows);
    const std::vector<std::uint32_t> table = CodeTable();
    for (auto _ : state) {
        if (kind == TKind::Fresh) ref = start;
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& [c, r, code] : reference::RefStep(ref, true))
            codes[static_cast<std::size_t>(c) * rows + r] = static_cast<std::uint8_t>(table[code]);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    benchmark::DoNotOptimize(codes.data());
    SetCounters(state, cols, rows);
}

const char* KindName(TKind kind) {
    return kind == TKind::Fresh ? "fresh" : kind == TKind::Settled ? "settled" : "sparse";
}

struct TBenchSize {
    int Cols, Rows;
    const char* Name;
};
// The default Area, two middle sizes (one where threads begin to pay), the largest, and two larger
// ones (files may bring them) to show how the cost per cell holds once the planes leave the caches.
constexpr TBenchSize kSizes[] = {{65, 35, "65x35"},    {256, 256, "256"},    {384, 384, "384"},
                                 {1024, 1024, "1024"}, {2048, 2048, "2048"}, {4096, 4096, "4096"}};

// "Step/<size>/<kind>[/<kernel>]/threads:<n>", n 0 for the default pool.
std::string StepName(const char* size, TKind kind, std::string_view path, bool fastest,
                     int threads) {
    std::string name = "Step/";
    name.append(size).append("/").append(KindName(kind));
    if (!fastest) name.append("/").append(path);
    name.append("/threads:").append(std::to_string(threads));
    return name;
}

int Register() {
    const std::string_view fastest = step::AvailablePaths().front();
    for (std::string_view path : step::AvailablePaths()) {
        for (const TBenchSize& size : kSizes) {
            for (TKind kind : {TKind::Fresh, TKind::Settled, TKind::Sparse}) {
                for (int threads : {1, 0}) {
                    const std::string name =
                        StepName(size.Name, kind, path, path == fastest, threads);
                    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
                        Step(s, size.Cols, size.Rows, kind, path, threads);
                    })->UseManualTime();
                }
            }
        }
    }
    for (const TBenchSize& size : {kSizes[0], kSizes[3]}) {
        for (TKind kind : {TKind::Fresh, TKind::Settled, TKind::Sparse}) {
            std::string name = "Reference/";
            name.append(size.Name).append("/").append(KindName(kind));
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
                Reference(s, size.Cols, size.Rows, kind);
            })->UseManualTime();
        }
    }
    return 0;
}

const int registered = Register();

// The soups as RLE on a torus of their size, for other programs to run:
// <dir>/<size>-<kind>.rle.
bool WriteRle(const std::string& dir) {
    for (const TBenchSize& size : kSizes) {
        for (TKind kind : {TKind::Fresh, TKind::Settled, TKind::Sparse}) {
            const TArea soup = MakeSoup(size.Cols, size.Rows, kind);
            const std::string path = dir + "/" + size.Name + "-" + KindName(kind) + ".rle";
            std::FILE* out = std::fopen(path.c_str(), "w");
            if (out == nullptr) return false;
            std::fprintf(out, "x = %d, y = %d, rule = B3/S23:T%d,%d\n", size.Cols, size.Rows,
                         size.Cols, size.Rows);
            std::string line;
            auto put = [&](int run, char tag) {
                if (run == 0) return;
                std::string item = run > 1 ? std::to_string(run) : std::string();
                item += tag;
                if (line.size() + item.size() > 70) {
                    std::fprintf(out, "%s\n", line.c_str());
                    line.clear();
                }
                line += item;
            };
            for (int r = 0; r < size.Rows; ++r) {
                int run = 0;
                bool alive = false;
                for (int c = 0; c < size.Cols; ++c) {
                    const bool a = IsAlive(soup.cells.State(c, r));
                    if (a != alive && run > 0) {
                        put(run, alive ? 'o' : 'b');
                        run = 0;
                    }
                    alive = a;
                    ++run;
                }
                if (alive) put(run, 'o');
                put(1, r + 1 < size.Rows ? '$' : '!');
            }
            std::fprintf(out, "%s\n", line.c_str());
            if (std::fclose(out) != 0) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-rle") return WriteRle(argv[2]) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

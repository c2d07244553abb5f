// SPDX-License-Identifier: MIT
// The two-phase generation step of the Area.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Area.h"
#include "PaintCodes.h"
#include "StepKernel.h"

namespace vorb {

namespace step {

// A painter that bands of columns may call at once: Fork() gives a band its own
// painter, which is only ever called for that band's columns; Join() takes a
// band's painter back, band by band from the left, after all have ended.
template <class P>
concept BandPainter = requires(P& p, const P& q, P&& band) {
    { q.Fork() } -> std::same_as<P>;
    p.Join(std::move(band));
};

// A painter that also takes many cells of a column at once:
// PaintWord(c, row, bits, pending) paints row + i for every set bit i of bits,
// as operator() would one by one, with pending[i] the cell's code.
template <class P>
concept WordPainter = requires(P& p, int c, int row, std::uint64_t bits,
                               const std::uint8_t* pending) {
    p.PaintWord(c, row, bits, pending);
};

// One generation, column by column. Columns are independent, since every
// count reads the old generation's living bits (kept beside the new ones), so
// bands of columns run on the worker threads; each band goes through its
// columns in increasing order.
class TStep {
public:
    TStep(TArea& area, bool colorEach);

    // Bands of the columns to visit, in increasing order; a column not
    // visited keeps its cells and Pending, and paints nothing.
    int Bands() const { return static_cast<int>(m_bandStart.size()) - 1; }
    int BandBegin(int band) const { return m_bandStart[band]; }
    int BandEnd(int band) const { return m_bandStart[band + 1]; }
    int Visit(int i) const { return m_visit[i]; }

    // Steps column Visit(i); returns how many entries Rows(worker) holds of
    // its cells to repaint, increasing: a row, or kWordRows | the first row
    // of a word of 64 whose rows are the set bits of PaintBits(worker)[row /
    // 64]. Both lists belong to the calling thread.
    int Column(int i, int worker);
    std::uint32_t* Rows(int worker);
    std::uint64_t* PaintBits(int worker);

    // fn(band, worker) for every band, on the worker threads.
    template <class F>
    void ForEachBand(F& fn) {
        RunBands([](void* f, int band, int worker) { (*static_cast<F*>(f))(band, worker); }, &fn);
    }

    // Sets Number from the recount and counts the generation.
    void Finish();

private:
    void RunBands(void (*task)(void*, int, int), void* context);

    TArea& m_area;
    TAnimals& m_cells;
    int m_cols;
    bool m_wrapCols;
    bool m_wrapRows;
    TColumnKernel m_kernel;
    int m_threads = 1;
    // A step's lists, kept by the calling thread from step to step so that a
    // small Area's step allocates nothing.
    struct TLists {
        std::vector<int> Visit;
        // What each visited column's step found, kept apart from the grid's
        // per-column flags until Finish: bands on other cores would otherwise
        // write into the same cache lines.
        std::vector<TColumnResult> Results;
        std::vector<int> BandStart;
        // The old generation's view, read by every band while columns change.
        std::vector<std::uint8_t> BitsIn;
        std::vector<std::uint64_t> WakeIn;
    };
    static TLists& ThreadLists();
    TLists& m_lists;
    std::vector<int>& m_visit;
    std::vector<TColumnResult>& m_results;
    std::vector<int>& m_bandStart;
    std::vector<std::uint8_t>& m_bitsIn;
    std::vector<std::uint64_t>& m_wakeIn;
};

// Names of the kernel builds this machine can run, the fastest first.
std::vector<std::string_view> AvailablePaths();
// Chooses a kernel build by name (for tests and benchmarks); false if unknown
// or not runnable here.
bool SelectPath(std::string_view name);

// Threads of a step: 0 (the default) uses up to every core, and only on Areas
// large enough to gain from them; n >= 1 runs every step, whatever its size,
// in bands on n threads (for tests and benchmarks).
void SetThreads(int threads);
int Threads();

}  // namespace step

// Steps 5 to 7 of a generation: the verdict of every cell into Pending (read
// from State only), then for every cell whose Pending is not csEmpty the age
// advance while colorEach is on, the paint and the commit; Number recounted,
// Generation up by one.
//
// paint(column, row, code) is called for every cell whose repaint is due, with
// the cell's new Pending code: csVacate, csBorn, or an aged living code (only
// while colorEach is on). The painter is inlined: no indirect call per cell. A
// BandPainter is called from several threads at once, each of its bands
// column-major over its own columns; any other painter is called on the
// calling thread, in column-major order over the whole Area.
template <class Painter>
void ComputeNextGeneration(TArea& area, bool colorEach, Painter&& paint) {
    using P = std::remove_cvref_t<Painter>;
    step::TStep sweep(area, colorEach);
    const int bands = sweep.Bands();
    auto stepBand = [&](int band, int worker, auto& painter) {
        const std::uint32_t* rows = sweep.Rows(worker);
        const std::uint64_t* words = sweep.PaintBits(worker);
        for (int i = sweep.BandBegin(band); i < sweep.BandEnd(band); ++i) {
            const int c = sweep.Visit(i);
            const int count = sweep.Column(i, worker);
            if (count == 0) continue;
            const std::uint8_t* pending = area.cells.PendingColumn(c);
            for (int k = 0; k < count; ++k) {
                const std::uint32_t entry = rows[k];
                if (!(entry & step::kWordRows)) {
                    painter(c, static_cast<int>(entry), pending[entry]);
                    continue;
                }
                const int row = static_cast<int>(entry & ~step::kWordRows);
                const std::uint64_t bits = words[row / 64];
                if constexpr (step::WordPainter<std::remove_cvref_t<decltype(painter)>>) {
                    painter.PaintWord(c, row, bits, pending + row);
                } else {
                    PaintEachCell(painter, c, row, bits, pending + row);
                }
            }
        }
    };
    if (bands <= 1) {
        if (bands == 1) stepBand(0, 0, paint);
    } else if constexpr (step::BandPainter<P> &&
                         !std::is_const_v<std::remove_reference_t<Painter>>) {
        std::vector<P> forks;
        forks.reserve(static_cast<std::size_t>(bands));
        for (int b = 0; b < bands; ++b) forks.push_back(std::as_const(paint).Fork());
        auto run = [&](int band, int worker) { stepBand(band, worker, forks[band]); };
        sweep.ForEachBand(run);
        for (P& fork : forks) paint.Join(std::move(fork));
    } else {
        // Cells to paint are noted per band and painted afterwards in order.
        std::vector<std::vector<std::uint32_t>> noted(static_cast<std::size_t>(bands));
        auto run = [&](int band, int worker) {
            std::vector<std::uint32_t>& list = noted[band];
            auto note = [&](int c, int r, std::uint8_t) {
                list.push_back(static_cast<std::uint32_t>(c));
                list.push_back(static_cast<std::uint32_t>(r));
            };
            stepBand(band, worker, note);
        };
        sweep.ForEachBand(run);
        for (const std::vector<std::uint32_t>& list : noted) {
            for (std::size_t i = 0; i < list.size(); i += 2) {
                const int c = static_cast<int>(list[i]);
                const int r = static_cast<int>(list[i + 1]);
                paint(c, r, area.cells.Pending(c, r));
            }
        }
    }
    sweep.Finish();
}

// The step for callers that do not paint.
void ComputeNextGeneration(TArea& area, bool colorEach);

}  // namespace vorb

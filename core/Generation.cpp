// SPDX-License-Identifier: MIT
#include "Generation.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <variant>

#include "StepPool.h"

namespace vorb {

namespace step {

namespace {

const TKernels* DefaultKernels() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) {
        if (const TKernels* k = Avx2Kernels()) return k;
    }
#endif
    return &PortableKernels();
}

const TKernels*& Selected() {
    static const TKernels* selected = DefaultKernels();
    return selected;
}

std::atomic<int>& ThreadSetting() {
    static std::atomic<int> threads{0};
    return threads;
}

// Below this many cells per thread, handing a band to another core costs more
// than it saves (measured with bench/step_bench on settled and fresh soups).
constexpr std::int64_t kCellsPerThread = 48 * 1024;
// Bands per thread, so that threads that finish early take more.
constexpr int kBandsPerThread = 4;

// The kernel of each rule family, one overload per family.
TColumnKernel KernelOf(const TLifeRule& life, bool colorEach, const TKernels& kernels) {
    TLifeMasks rule{};
    for (int n = 0; n <= 8; ++n) {
        rule.Select[n].Survive = SurvivesWith(life, n) ? ~std::uint64_t{0} : 0;
        rule.Select[n].Birth = BornWith(life, n) ? ~std::uint64_t{0} : 0;
    }
    rule.Conway = life == TLifeRule{};
    rule.ColorEach = colorEach;
    return {kernels.LifeColumn, rule};
}

}  // namespace

std::vector<std::string_view> AvailablePaths() {
    std::vector<std::string_view> names;
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2") && Avx2Kernels() != nullptr) {
        names.push_back(Avx2Kernels()->Name);
    }
#endif
    names.push_back(PortableKernels().Name);
    return names;
}

bool SelectPath(std::string_view name) {
    for (std::string_view available : AvailablePaths()) {
        if (available != name) continue;
        Selected() = name == PortableKernels().Name ? &PortableKernels() : Avx2Kernels();
        return true;
    }
    return false;
}

void SetThreads(int threads) {
    ThreadSetting().store(std::max(threads, 0));
}

int Threads() {
    return ThreadSetting().load();
}

TStep::TLists& TStep::ThreadLists() {
    static thread_local TLists lists;
    return lists;
}

TStep::TStep(TArea& area, bool colorEach)
    : m_area(area),
      m_cells(area.cells),
      m_cols(area.cells.ColCount()),
      m_wrapCols(WrapsColumns(area.Model)),
      m_wrapRows(WrapsRows(area.Model)),
      // Chosen once per generation: no cell pays for the family's dispatch.
      m_kernel(
          std::visit([&](const auto& family) { return KernelOf(family, colorEach, *Selected()); },
                     area.Rule.Family())),
      m_lists(ThreadLists()),
      m_visit(m_lists.Visit),
      m_results(m_lists.Results),
      m_bandStart(m_lists.BandStart),
      m_bitsIn(m_lists.BitsIn),
      m_wakeIn(m_lists.WakeIn) {
    m_cells.RebuildMarked();
    // Words that were quiet under another rule may not be under this one.
    if (m_cells.m_stepRule != area.Rule) {
        m_cells.WakeAll();
        m_cells.m_stepRule = area.Rule;
    }
    m_bitsIn.assign(m_cells.m_bitsIn.begin(), m_cells.m_bitsIn.end());
    m_wakeIn.assign(m_cells.m_wake.begin(), m_cells.m_wake.end());
    // The columns to visit: next to a change, stale, or (while ageing)
    // living. Every other column keeps its cells, and its Pending already
    // holds the quiet verdict.
    // From the column sets: next to a woken column, stale, or living while
    // ageing.
    const std::size_t sets = m_cells.m_wakeCols.size();
    const int spare = static_cast<int>(sets * 64) - m_cols;  // unused top bits of the last set
    const std::uint64_t* wake = m_cells.m_wakeCols.data();
    const std::uint64_t* stale = m_cells.m_staleCols.data();
    const std::uint64_t* live = m_cells.m_liveCols.data();
    const std::uint64_t liveMask = m_kernel.Rule.ColorEach ? ~std::uint64_t{0} : 0;
    m_visit.clear();
    for (std::size_t k = 0; k < sets; ++k) {
        std::uint64_t near = wake[k] | (wake[k] << 1) | (wake[k] >> 1);
        if (k > 0) near |= wake[k - 1] >> 63;
        if (k + 1 < sets) near |= wake[k + 1] << 63;
        if (m_wrapCols) {
            // Column 0 and the last column meet.
            if (k == 0) near |= (wake[sets - 1] >> (63 - spare)) & 1;
            if (k == sets - 1) near |= (wake[0] & 1) << (63 - spare);
        }
        if (k == sets - 1 && spare > 0) near &= ~std::uint64_t{0} >> spare;
        for (std::uint64_t need = near | stale[k] | (live[k] & liveMask); need != 0;
             need &= need - 1) {
            m_visit.push_back(static_cast<int>(k * 64) + std::countr_zero(need));
        }
    }
    // Columns not visited have no woken word themselves.
    for (std::size_t k = 0; k < sets; ++k) m_cells.m_wakeCols[k] = 0;
    const int visits = static_cast<int>(m_visit.size());
    const int setting = Threads();
    if (setting > 0) {
        m_threads = setting;
    } else {
        const std::int64_t work = static_cast<std::int64_t>(visits) * m_cells.RowCount();
        m_threads = static_cast<int>(
            std::clamp<std::int64_t>(work / kCellsPerThread, 1, TPool::MachineThreads()));
    }
    m_threads = std::max(1, std::min(m_threads, visits));
    const int bands = m_threads == 1 ? 1 : std::min(visits, m_threads * kBandsPerThread);
    m_results.resize(static_cast<std::size_t>(visits));
    m_bandStart.resize(static_cast<std::size_t>(bands) + 1);
    for (int b = 0; b <= bands; ++b)
        m_bandStart[b] = static_cast<int>(static_cast<std::int64_t>(visits) * b / bands);
}

void TStep::RunBands(void (*task)(void*, int, int), void* context) {
    TPool::Instance().Run(Bands(), m_threads, task, context);
}

std::uint32_t* TStep::Rows(int) {
    // Each thread keeps its own between steps: a step allocates nothing per
    // column, and steps on different threads never share it.
    static thread_local std::vector<std::uint32_t> rows;
    const std::size_t room = static_cast<std::size_t>(m_cells.RowCount()) + 8;
    if (rows.size() < room) rows.resize(room);
    return rows.data();
}

std::uint64_t* TStep::PaintBits(int) {
    static thread_local std::vector<std::uint64_t> bits;
    const std::size_t room = static_cast<std::size_t>(m_cells.m_words);
    if (bits.size() < room) bits.resize(room);
    return bits.data();
}

int TStep::Column(int i, int worker) {
    const int c = m_visit[i];
    TAnimals& cells = m_cells;
    const bool hasLeft = c > 0 || m_wrapCols;
    const bool hasRight = c < m_cols - 1 || m_wrapCols;
    const int left = c > 0 ? c - 1 : m_cols - 1;
    const int right = c < m_cols - 1 ? c + 1 : 0;
    const std::uint64_t wakeL = hasLeft ? m_wakeIn[left] : 0;
    const std::uint64_t wakeR = hasRight ? m_wakeIn[right] : 0;
    const std::size_t words = static_cast<std::size_t>(cells.m_words);
    auto bits = [&](int column) {
        return cells.m_bits[m_bitsIn[column]].data() + static_cast<std::size_t>(column) * words;
    };
    const int out = 1 - m_bitsIn[c];
    const TColumnJob job{hasLeft ? bits(left) : nullptr,
                         bits(c),
                         hasRight ? bits(right) : nullptr,
                         wakeL,
                         m_wakeIn[c],
                         wakeR,
                         cells.m_stale[c],
                         cells.m_bits[out].data() + static_cast<std::size_t>(c) * words,
                         cells.m_state.data() + cells.Offset(c),
                         cells.m_pending.data() + cells.Offset(c),
                         Rows(worker),
                         PaintBits(worker),
                         cells.m_rows,
                         cells.m_words,
                         m_wrapRows};
    const TColumnResult& result = m_results[static_cast<std::size_t>(i)] =
        m_kernel.Column(job, m_kernel.Rule);
    return result.Painted;
}

void TStep::Finish() {
    // The visited columns take their results, and the column sets and the
    // count follow them; the others kept theirs. The visits increase, so each
    // set word is gathered once, without a branch per column: this runs on
    // one thread between bands.
    TAnimals& cells = m_cells;
    const std::size_t visits = m_visit.size();
    std::int64_t liveChange = 0;
    for (std::size_t i = 0; i < visits;) {
        const std::size_t k = static_cast<std::size_t>(m_visit[i]) >> 6;
        std::uint64_t visited = 0, woken = 0, stale = 0, live = 0;
        for (; i < visits && (static_cast<std::size_t>(m_visit[i]) >> 6) == k; ++i) {
            const int c = m_visit[i];
            const TColumnResult& result = m_results[i];
            cells.m_bitsIn[c] ^= 1;
            cells.m_wake[c] = result.Woken;
            cells.m_stale[c] = result.Stale;
            liveChange += result.Live - cells.m_colLive[c];
            cells.m_colLive[c] = result.Live;
            const std::uint64_t bit = std::uint64_t{1} << (c & 63);
            visited |= bit;
            woken |= result.Woken != 0 ? bit : 0;
            stale |= result.Stale != 0 ? bit : 0;
            live |= result.Live != 0 ? bit : 0;
        }
        cells.m_wakeCols[k] |= woken;
        cells.m_staleCols[k] = (cells.m_staleCols[k] & ~visited) | stale;
        cells.m_liveCols[k] = (cells.m_liveCols[k] & ~visited) | live;
    }
    cells.m_live += liveChange;
    m_area.Number = static_cast<std::int32_t>(cells.m_live);
    ++m_area.Generation;
}

}  // namespace step

namespace {

// Paints nothing, from any number of bands.
struct TNoPaint {
    void operator()(int, int, std::uint8_t) const {}
    TNoPaint Fork() const { return {}; }
    void Join(TNoPaint&&) {}
};

}  // namespace

void ComputeNextGeneration(TArea& area, bool colorEach) {
    ComputeNextGeneration(area, colorEach, TNoPaint{});
}

}  // namespace vorb

#include "Generation.h"

#include <algorithm>
#include <atomic>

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
constexpr std::int64_t kCellsPerThread = 96 * 1024;
// Bands per thread, so that threads that finish early take more.
constexpr int kBandsPerThread = 4;

std::uint16_t SurviveSet(const TArea& area) {
    std::uint16_t set = 0;
    for (int n = 0; n <= 8; ++n)
        if (n >= area.DeathMin && n <= area.DeathMax) set |= static_cast<std::uint16_t>(1u << n);
    return set;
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

std::string_view CurrentPath() {
    return Selected()->Name;
}

void SetThreads(int threads) {
    ThreadSetting().store(std::max(threads, 0));
}

int Threads() {
    return ThreadSetting().load();
}

TStep::TStep(TArea& area, bool colorEach)
    : m_area(area),
      m_cells(area.cells),
      m_cols(area.cells.ColCount()),
      m_wrapCols(WrapsColumns(area.Model)),
      m_wrapRows(WrapsRows(area.Model)),
      m_rule{SurviveSet(area), area.Birth, colorEach},
      m_kernels(Selected()) {
    m_cells.RebuildMarked();
    const int setting = Threads();
    const std::int64_t cells = static_cast<std::int64_t>(m_cols) * m_cells.RowCount();
    if (setting > 0) {
        m_threads = setting;
    } else {
        m_threads = static_cast<int>(
            std::clamp<std::int64_t>(cells / kCellsPerThread, 1, TPool::MachineThreads()));
    }
    m_threads = std::max(1, std::min(m_threads, m_cols));
    const int bands = m_threads == 1 ? 1 : std::min(m_cols, m_threads * kBandsPerThread);
    m_bandStart.resize(static_cast<std::size_t>(bands) + 1);
    for (int b = 0; b <= bands; ++b)
        m_bandStart[b] = static_cast<int>(static_cast<std::int64_t>(m_cols) * b / bands);
    m_bitsIn = m_cells.m_bitsIn;
    m_wakeIn = m_cells.m_colWake;
    m_rows.resize(static_cast<std::size_t>(m_threads));
    for (auto& rows : m_rows) rows.resize(static_cast<std::size_t>(m_cells.RowCount()));
}

void TStep::RunBands(void (*task)(void*, int, int), void* context) {
    TPool::Instance().Run(Bands(), m_threads, task, context);
}

int TStep::Column(int c, int worker) {
    TAnimals& cells = m_cells;
    const bool hasLeft = c > 0 || m_wrapCols;
    const bool hasRight = c < m_cols - 1 || m_wrapCols;
    const int left = c > 0 ? c - 1 : m_cols - 1;
    const int right = c < m_cols - 1 ? c + 1 : 0;
    const bool woken = m_wakeIn[c] || (hasLeft && m_wakeIn[left]) || (hasRight && m_wakeIn[right]);
    if (!woken && !cells.m_colStale[c] && (cells.m_colLive[c] == 0 || !m_rule.ColorEach)) {
        // Nothing near changed: the column keeps its cells, and its Pending
        // already holds the quiet verdict.
        cells.m_colWake[c] = 0;
        return 0;
    }
    const std::size_t words = static_cast<std::size_t>(cells.m_words);
    auto bits = [&](int column) {
        return cells.m_bits[m_bitsIn[column]].data() + static_cast<std::size_t>(column) * words;
    };
    auto wake = [&](int column) -> const std::uint8_t* {
        if (!m_wakeIn[column]) return nullptr;
        return cells.m_wake[m_bitsIn[column]].data() + static_cast<std::size_t>(column) * words;
    };
    const int out = 1 - m_bitsIn[c];
    const std::size_t first = static_cast<std::size_t>(c) * words;
    const TColumnJob job{hasLeft ? bits(left) : nullptr,
                         bits(c),
                         hasRight ? bits(right) : nullptr,
                         hasLeft ? wake(left) : nullptr,
                         wake(c),
                         hasRight ? wake(right) : nullptr,
                         cells.m_bits[out].data() + first,
                         cells.m_wake[out].data() + first,
                         cells.m_stale.data() + first,
                         cells.m_state.data() + cells.Offset(c),
                         cells.m_pending.data() + cells.Offset(c),
                         m_rows[worker].data(),
                         cells.m_rows,
                         cells.m_words,
                         m_wrapRows};
    const TColumnResult result = m_kernels->StepColumn(job, m_rule);
    cells.m_bitsIn[c] = static_cast<std::uint8_t>(out);
    cells.m_colWake[c] = result.Woke ? 1 : 0;
    cells.m_colStale[c] = result.Stale ? 1 : 0;
    cells.m_colLive[c] = result.Live;
    return result.Painted;
}

void TStep::Finish() {
    std::int64_t number = 0;
    for (const std::int32_t live : m_cells.m_colLive) number += live;
    m_area.Number = static_cast<std::int32_t>(number);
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

#include "Generation.h"

#include <algorithm>
#include <cstring>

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

TColumnSweep::TColumnSweep(TArea& area, bool colorEach)
    : m_area(area),
      m_cols(area.cells.ColCount()),
      m_rows(area.cells.RowCount()),
      m_wrapCols(WrapsColumns(area.Model)),
      m_wrapRows(WrapsRows(area.Model)),
      m_rule{area.Birth, area.DeathMin, area.DeathMax, colorEach},
      m_kernels(Selected()) {
    if (m_cols == 0) return;
    const std::uint8_t* live = area.cells.MayLiveFlags();
    m_oldLive.assign(live, live + m_cols);
    // The scan reads flags 64 rows at a time and writes paint rows 8 at a time.
    const std::size_t padded = (static_cast<std::size_t>(m_rows) + 63) / 64 * 64;
    m_zero.assign(m_rows, 0);
    m_scratch.assign(m_rows + 2, 0);
    m_paint.assign(padded, 0);
    m_live.assign(padded, 0);
    m_paintRows.assign(padded + 8, 0);
    for (auto& slot : m_ring) slot.assign(m_rows, 0);
    // The first and last columns are read again after they (or their
    // neighbours) were committed; keep their old sums from the start.
    m_first.assign(m_rows, 0);
    m_last.assign(m_rows, 0);
    if (m_oldLive[0]) {
        m_kernels->VerticalSums(area.cells.StateColumn(0), m_rows, m_wrapRows, m_scratch.data(),
                                m_first.data());
    }
    if (m_oldLive[m_cols - 1]) {
        m_kernels->VerticalSums(area.cells.StateColumn(m_cols - 1), m_rows, m_wrapRows,
                                m_scratch.data(), m_last.data());
    }
}

const std::uint8_t* TColumnSweep::Sums(int column) {
    if (!m_oldLive[column]) return m_zero.data();
    if (column == 0) return m_first.data();
    if (column == m_cols - 1) return m_last.data();
    const int slot = column % 3;
    if (m_slotColumn[slot] != column) {
        m_kernels->VerticalSums(m_area.cells.StateColumn(column), m_rows, m_wrapRows,
                                m_scratch.data(), m_ring[slot].data());
        m_slotColumn[slot] = column;
    }
    return m_ring[slot].data();
}

int TColumnSweep::Column(int c) {
    TAnimals& cells = m_area.cells;
    const bool hasLeft = c > 0 || m_wrapCols;
    const bool hasRight = c < m_cols - 1 || m_wrapCols;
    const int left = c > 0 ? c - 1 : m_cols - 1;
    const int right = c < m_cols - 1 ? c + 1 : 0;
    std::uint8_t* mayLive = cells.MayLiveFlags();
    std::uint8_t* mayPend = cells.MayPendFlags();

    const bool quiet = m_rule.Birth != 0 && !m_oldLive[c] && !(hasLeft && m_oldLive[left]) &&
                       !(hasRight && m_oldLive[right]);
    if (quiet) {
        // No neighbour lives and birth needs some: every verdict is csEmpty.
        if (mayPend[c]) {
            std::memset(cells.PendingPlane() + static_cast<std::size_t>(c) * m_rows, 0, m_rows);
            mayPend[c] = 0;
        }
        return 0;
    }

    const std::uint8_t* vl = hasLeft ? Sums(left) : m_zero.data();
    const std::uint8_t* vc = Sums(c);
    const std::uint8_t* vr = hasRight ? Sums(right) : m_zero.data();
    const std::size_t offset = static_cast<std::size_t>(c) * m_rows;
    int painted = 0;
    const int live = m_kernels->StepColumn(
        vl, vc, vr, cells.StatePlane() + offset, cells.PendingPlane() + offset, m_paint.data(),
        m_live.data(), m_paintRows.data(), m_rows, m_rule, &painted);
    m_number += live;
    mayLive[c] = live > 0 ? 1 : 0;
    // Every non-zero verdict is either painted or a survivor.
    mayPend[c] = (live > 0 || painted > 0) ? 1 : 0;
    return painted;
}

void TColumnSweep::Finish() {
    m_area.Number = static_cast<std::int32_t>(m_number);
    ++m_area.Generation;
}

}  // namespace step

void ComputeNextGeneration(TArea& area, bool colorEach) {
    ComputeNextGeneration(area, colorEach, [](int, int, std::uint8_t) {});
}

}  // namespace vorb

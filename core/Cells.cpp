#include "Cells.h"

#include <algorithm>
#include <cstring>

namespace vorb {

void TAnimals::Resize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == 0 || rows == 0) {
        cols = rows = 0;
    }
    const std::size_t n = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    std::vector<std::uint8_t> state(n, 0), pending(n, 0);
    std::vector<std::uint8_t> mayLive(static_cast<std::size_t>(cols), 0);
    std::vector<std::uint8_t> mayPend(static_cast<std::size_t>(cols), 0);
    const int keepCols = std::min(cols, m_cols);
    const int keepRows = std::min(rows, m_rows);
    for (int c = 0; c < keepCols; ++c) {
        std::memcpy(state.data() + static_cast<std::size_t>(c) * rows, StateColumn(c), keepRows);
        std::memcpy(pending.data() + static_cast<std::size_t>(c) * rows, PendingColumn(c),
                    keepRows);
        mayLive[c] = m_mayLive[c];
        mayPend[c] = m_mayPend[c];
    }
    m_cols = cols;
    m_rows = rows;
    m_state = std::move(state);
    m_pending = std::move(pending);
    m_mayLive = std::move(mayLive);
    m_mayPend = std::move(mayPend);
}

void TAnimals::Clear() {
    m_cols = m_rows = 0;
    m_state = {};
    m_pending = {};
    m_mayLive = {};
    m_mayPend = {};
}

void TAnimals::Fill(TCell cell) {
    std::fill(m_state.begin(), m_state.end(), cell.State);
    std::fill(m_pending.begin(), m_pending.end(), cell.Pending);
    std::fill(m_mayLive.begin(), m_mayLive.end(), IsAlive(cell.State) ? 1 : 0);
    std::fill(m_mayPend.begin(), m_mayPend.end(), cell.Pending != csEmpty ? 1 : 0);
}

}  // namespace vorb

// SPDX-License-Identifier: MIT
#include "Cells.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vorb {

namespace {

// Keeps a grid's living bits, counts and flags in line with its bytes. Resize and Fill replace the
// bytes first, then derive the rest through RebuildAll. A State column handed out writable is only
// marked, and RebuildMarked catches up later. AllWords gives the mask flagging every word of a
// column; 64 words or more take all ones, since shifting by 64 is undefined.
std::uint64_t AllWords(int words) {
    return words >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << words) - 1;
}

}  // namespace

std::uint8_t* TAnimals::MutablePendingColumn(int c) {
    // Flagged before the caller writes, as writes through the pointer go unseen.
    m_stale[c] = AllWords(m_words);
    MarkColumn(m_staleCols, c);
    return m_pending.data() + Offset(c);
}

void TAnimals::RebuildColumn(int c) {
    const std::uint8_t* state = StateColumn(c);
    const std::size_t first = static_cast<std::size_t>(c) * m_words;
    std::uint64_t* bits = m_bits[m_bitsIn[c]].data() + first;
    std::int32_t live = 0;
    for (int w = 0; w < m_words; ++w) {
        // With 100 rows the second word stops at row 99, leaving bits 36 to 63 zero.
        const int end = std::min(m_rows, (w + 1) * 64);
        std::uint64_t word = 0;
        for (int r = w * 64; r < end; ++r)
            word |= static_cast<std::uint64_t>(IsAlive(state[r])) << (r & 63);
        bits[w] = word;
        live += std::popcount(word);
    }
    m_wake[c] = AllWords(m_words);
    m_stale[c] = AllWords(m_words);
    // Only the difference enters the total, so one column can be rebuilt alone; RebuildAll zeroes
    // both counts first.
    m_live += live - m_colLive[c];
    m_colLive[c] = live;
    MarkColumn(m_wakeCols, c);
    MarkColumn(m_staleCols, c);
    MarkColumn(m_liveCols, c);
    m_rebuild[c] = 0;
}

void TAnimals::RebuildAll() {
    const std::size_t cols = static_cast<std::size_t>(m_cols);
    const std::size_t words = cols * static_cast<std::size_t>(m_words);
    for (auto& bits : m_bits) bits.assign(words, 0);
    m_bitsIn.assign(cols, 0);
    m_wake.assign(cols, 0);
    m_stale.assign(cols, 0);
    m_colLive.assign(cols, 0);
    m_live = 0;
    const std::size_t sets = (cols + 63) / 64;
    m_wakeCols.assign(sets, 0);
    m_staleCols.assign(sets, 0);
    m_liveCols.assign(sets, 0);
    m_rebuild.assign(cols, 0);
    m_anyRebuild = false;
    for (int c = 0; c < m_cols; ++c) RebuildColumn(c);
}

void TAnimals::WakeAll() {
    for (int c = 0; c < m_cols; ++c) {
        m_wake[c] = AllWords(m_words);
        MarkColumn(m_wakeCols, c);
    }
}

void TAnimals::RebuildMarked() {
    if (!m_anyRebuild) return;
    for (int c = 0; c < m_cols; ++c)
        if (m_rebuild[c]) RebuildColumn(c);
    m_anyRebuild = false;
}

void TAnimals::Resize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    // One zero side empties both, so no grid has columns without rows.
    if (cols == 0 || rows == 0) {
        cols = rows = 0;
    }
    const std::size_t n = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    TPlane<std::uint8_t> state(n, 0), pending(n, 0);
    const int keepCols = std::min(cols, m_cols);
    const int keepRows = std::min(rows, m_rows);
    for (int c = 0; c < keepCols; ++c) {
        // Offsets depend on the row count, so columns move one by one: from 35 to 40 rows, column
        // 2 goes from byte 70 to 80.
        std::memcpy(state.data() + static_cast<std::size_t>(c) * rows, StateColumn(c), keepRows);
        std::memcpy(pending.data() + static_cast<std::size_t>(c) * rows, PendingColumn(c),
                    keepRows);
    }
    // Set only after copying, because StateColumn and PendingColumn need the old row count.
    m_cols = cols;
    m_rows = rows;
    m_words = (rows + 63) / 64;
    m_state = std::move(state);
    m_pending = std::move(pending);
    RebuildAll();
}

// Also forgets the last step's rule, so the next step wakes every word.
void TAnimals::Clear() {
    *this = TAnimals();
}

void TAnimals::Fill(TCell cell) {
    std::fill(m_state.begin(), m_state.end(), cell.State);
    std::fill(m_pending.begin(), m_pending.end(), cell.Pending);
    RebuildAll();
}

}  // namespace vorb

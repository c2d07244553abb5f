// SPDX-License-Identifier: MIT
// The cell grid shared by the Area, the region buffer and the Insert preview.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "PlaneAllocator.h"
#include "Rule.h"

namespace vorb {

// Cell codes: the same scale in State and Pending.
inline constexpr std::uint8_t csEmpty = 0;
inline constexpr std::uint8_t csVacate = 1;
inline constexpr std::uint8_t csBorn = 2;
inline constexpr std::uint8_t csAgeFirst = 3;
inline constexpr std::uint8_t csAgeLast = 253;

inline constexpr bool IsAlive(std::uint8_t code) {
    return code >= csAgeFirst;
}

// One cell as a value: what the cell holds now and what it is about to become.
struct TCell {
    std::uint8_t State = csEmpty;
    std::uint8_t Pending = csEmpty;
    friend bool operator==(const TCell&, const TCell&) = default;
};

namespace step {
class TStep;
}

// ColCount x RowCount cells addressed [column][row].
//
// Stored as two column-major byte planes (all State bytes, then all Pending
// bytes) so the generation step can sweep whole columns with vector loads.
// Beside the cells it keeps what the step needs to skip work: every column cut
// into words of 64 rows, one bit per cell telling whether it lives; per word a
// "woken" flag (its living cells changed in the last step, or it was edited
// since) and a "stale" flag (its Pending may differ from what a quiet step
// writes); and per column its living cells. Every writer goes through this class, so the
// bookkeeping stays safe.
class TAnimals {
public:
    TAnimals() = default;
    TAnimals(int cols, int rows) { Resize(cols, rows); }

    int ColCount() const { return m_cols; }
    int RowCount() const { return m_rows; }
    bool IsEmpty() const { return m_cols == 0 || m_rows == 0; }

    std::uint8_t State(int c, int r) const { return m_state[Index(c, r)]; }
    std::uint8_t Pending(int c, int r) const { return m_pending[Index(c, r)]; }
    TCell Cell(int c, int r) const { return {State(c, r), Pending(c, r)}; }

    void SetState(int c, int r, std::uint8_t code) {
        m_state[Index(c, r)] = code;
        std::uint64_t& bits = m_bits[m_bitsIn[c]][Word(c, r)];
        const std::uint64_t bit = std::uint64_t{1} << (r & 63);
        if (IsAlive(code) != ((bits & bit) != 0)) {
            bits ^= bit;
            const int change = IsAlive(code) ? 1 : -1;
            m_colLive[c] += change;
            m_live += change;
        }
        m_wake[c] |= WordBit(r);
        m_stale[c] |= WordBit(r);
        MarkColumn(m_wakeCols, c);
        MarkColumn(m_staleCols, c);
        MarkColumn(m_liveCols, c);
    }
    void SetPending(int c, int r, std::uint8_t code) {
        m_pending[Index(c, r)] = code;
        m_stale[c] |= WordBit(r);
        MarkColumn(m_staleCols, c);
    }
    void SetCell(int c, int r, TCell cell) {
        SetState(c, r, cell.State);
        SetPending(c, r, cell.Pending);
    }

    // Column c's living cells as bits, row r at bit r & 63 of word r / 64
    // (bits past RowCount may hold anything), and its count of them. Both
    // are current while LivingBitsCurrent(): not after a writable State
    // column was handed out, until the next step.
    bool LivingBitsCurrent() const { return !m_anyRebuild; }
    const std::uint64_t* LivingBits(int c) const { return m_bits[m_bitsIn[c]].data() + Word(c, 0); }
    std::int32_t ColumnLive(int c) const { return m_colLive[c]; }

    // Whole columns, rows 0..RowCount-1 contiguous.
    const std::uint8_t* StateColumn(int c) const { return m_state.data() + Offset(c); }
    const std::uint8_t* PendingColumn(int c) const { return m_pending.data() + Offset(c); }
    // Writable columns: the column is assumed to hold anything afterwards.
    std::uint8_t* MutableStateColumn(int c) {
        m_rebuild[c] = 1;
        m_anyRebuild = true;
        return m_state.data() + Offset(c);
    }
    std::uint8_t* MutablePendingColumn(int c);

    // New size; cells inside both the old and the new size keep both bytes,
    // every other cell is zero in both.
    void Resize(int cols, int rows);
    // Releases the storage (an empty grid).
    void Clear();
    // Every cell zero in both bytes, same size.
    void Fill(TCell cell = {});

    friend bool operator==(const TAnimals& a, const TAnimals& b) {
        return a.m_cols == b.m_cols && a.m_rows == b.m_rows && a.m_state == b.m_state &&
               a.m_pending == b.m_pending;
    }

private:
    friend class step::TStep;

    std::size_t Offset(int c) const { return static_cast<std::size_t>(c) * m_rows; }
    std::size_t Index(int c, int r) const { return Offset(c) + static_cast<std::size_t>(r); }
    std::size_t Word(int c, int r) const {
        return static_cast<std::size_t>(c) * m_words + static_cast<std::size_t>(r >> 6);
    }
    // A word's bit in the per-column masks; a column of more than 64 words
    // has only bit 0, standing for all of them.
    std::uint64_t WordBit(int r) const { return m_words <= 64 ? std::uint64_t{1} << (r >> 6) : 1; }
    // Builds column c's bits, count and flags from its State bytes: every word
    // woken and stale.
    void RebuildColumn(int c);
    static void MarkColumn(std::vector<std::uint64_t>& set, int c) {
        set[static_cast<std::size_t>(c) >> 6] |= std::uint64_t{1} << (c & 63);
    }
    void RebuildAll();
    // Columns whose State was handed out writable, rebuilt before a step.
    void RebuildMarked();
    // Every word woken: a quiet word keeps its cells only under the rule it
    // was last stepped with.
    void WakeAll();

    int m_cols = 0;
    int m_rows = 0;
    int m_words = 0;  // per column: rows / 64 rounded up
    TPlane<std::uint8_t> m_state;
    TPlane<std::uint8_t> m_pending;
    // Two sets of living bits by word; column c's current set is
    // m_bitsIn[c], so a step writes a column's next bits beside the old ones,
    // which its neighbours still read.
    TPlane<std::uint64_t> m_bits[2];
    std::vector<std::uint8_t> m_bitsIn;
    // Per column, by WordBit: words whose living cells changed in the last
    // step or by an edit since (woken), and words whose Pending may differ
    // from what a quiet step writes (stale).
    std::vector<std::uint64_t> m_wake;
    std::vector<std::uint64_t> m_stale;
    std::vector<std::int32_t> m_colLive;
    std::int64_t m_live = 0;  // the sum of m_colLive
    // Columns by bit: any word woken, any stale, may hold a living cell.
    std::vector<std::uint64_t> m_wakeCols;
    std::vector<std::uint64_t> m_staleCols;
    std::vector<std::uint64_t> m_liveCols;
    std::vector<std::uint8_t> m_rebuild;
    bool m_anyRebuild = false;
    // The rule of the last step (none yet).
    std::optional<TRule> m_stepRule;
};

// Pending becomes State: csVacate gives csEmpty, csBorn gives csAgeFirst,
// any other code is copied. Pending is left as it is.
inline constexpr std::uint8_t CommittedCode(std::uint8_t pending) {
    return pending == csVacate ? csEmpty : pending == csBorn ? csAgeFirst : pending;
}
inline void CommitCell(TAnimals& cells, int c, int r) {
    cells.SetState(c, r, CommittedCode(cells.Pending(c, r)));
}

}  // namespace vorb

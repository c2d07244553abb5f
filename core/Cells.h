// The cell grid shared by the Area, the region buffer and the Insert preview.
#pragma once

#include <cstdint>
#include <vector>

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

// ColCount x RowCount cells addressed [column][row].
//
// Stored as two column-major byte planes (all State bytes, then all Pending
// bytes) so the generation step can sweep whole columns with vector loads.
// Besides the cells it keeps, per column, two conservative "may be non-zero"
// flags; the step uses them to skip columns where nothing lives and nothing can
// be born. Every writer goes through this class, so the flags stay safe.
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
        if (IsAlive(code)) m_mayLive[c] = 1;
    }
    void SetPending(int c, int r, std::uint8_t code) {
        m_pending[Index(c, r)] = code;
        if (code != csEmpty) m_mayPend[c] = 1;
    }
    void SetCell(int c, int r, TCell cell) {
        SetState(c, r, cell.State);
        SetPending(c, r, cell.Pending);
    }

    // Whole columns, rows 0..RowCount-1 contiguous.
    const std::uint8_t* StateColumn(int c) const { return m_state.data() + Offset(c); }
    const std::uint8_t* PendingColumn(int c) const { return m_pending.data() + Offset(c); }
    // Writable columns: the column is assumed to hold anything afterwards.
    std::uint8_t* MutableStateColumn(int c) {
        m_mayLive[c] = 1;
        return m_state.data() + Offset(c);
    }
    std::uint8_t* MutablePendingColumn(int c) {
        m_mayPend[c] = 1;
        return m_pending.data() + Offset(c);
    }

    // New size; cells inside both the old and the new size keep both bytes,
    // every other cell is zero in both.
    void Resize(int cols, int rows);
    // Releases the storage (an empty grid).
    void Clear();
    // Every cell zero in both bytes, same size.
    void Fill(TCell cell = {});

    // Step bookkeeping: conservative per-column flags (1 = may hold a living
    // State / a non-zero Pending). Only the generation step reads or narrows them.
    std::uint8_t* MayLiveFlags() { return m_mayLive.data(); }
    std::uint8_t* MayPendFlags() { return m_mayPend.data(); }
    std::uint8_t* StatePlane() { return m_state.data(); }
    std::uint8_t* PendingPlane() { return m_pending.data(); }

    friend bool operator==(const TAnimals& a, const TAnimals& b) {
        return a.m_cols == b.m_cols && a.m_rows == b.m_rows && a.m_state == b.m_state &&
               a.m_pending == b.m_pending;
    }

private:
    std::size_t Offset(int c) const { return static_cast<std::size_t>(c) * m_rows; }
    std::size_t Index(int c, int r) const { return Offset(c) + static_cast<std::size_t>(r); }

    int m_cols = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_state;
    std::vector<std::uint8_t> m_pending;
    std::vector<std::uint8_t> m_mayLive;
    std::vector<std::uint8_t> m_mayPend;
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

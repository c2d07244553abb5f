// SPDX-License-Identifier: MIT
#include "UndoHistory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <tuple>

namespace vorb {

namespace {

// A run of equal bytes shorter than this stays inside a differing run: two
// counts cost more than the few zero bytes, which a packed run holds in a
// bit or two each.
constexpr std::size_t kMinGap = 8;
// The longest differing run coded as one.
constexpr std::size_t kBlock = 64;

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC
// 02. The cast drops the bits above the eighth, which the shift brings down for the next round.
void PutCount(std::vector<std::uint8_t>& out, std::size_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
}

// The inverse of PutCount; at is left just past the count. At the end of the code it returns what
// it has gathered so far, 0 if nothing, and reads no further.
std::size_t GetCount(const std::vector<std::uint8_t>& code, std::size_t& at) {
    std::size_t n = 0;
    for (int shift = 0; at < code.size(); shift += 7) {
        const std::uint8_t b = code[at++];
        n |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return n;
}

// Copied with memcpy because p may have any alignment. The byte order does not matter, as the
// values are only compared for equality.
std::uint64_t Load(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Differing runs whose XOR bytes take at most 16 values are packed: each
// byte as 1, 2 or 4 bits indexing a small table of the values. The run's
// length count carries the kind in its two low bits.
enum TRunKind : std::size_t { kRaw = 0, kBits1 = 1, kBits2 = 2, kBits4 = 3 };
// Bits per byte, indexed by TRunKind, so the two must keep the same order.
constexpr int kBitsOf[] = {8, 1, 2, 4};

// Every differing run of a coded stream: its first index, its XOR bytes and
// their count, clipped to n. Packed runs come unpacked in pieces of a fixed
// buffer, so reading allocates nothing.
template <class F>
void ForEachRun(const std::vector<std::uint8_t>& code, std::size_t n, F&& run) {
    constexpr std::size_t kPiece = 256;
    std::uint8_t piece[kPiece];
    std::size_t at = 0;
    std::size_t pos = 0;
    while (at < code.size()) {
        // Each position is stored as the distance from the end of the run before, so every run has
        // to be stepped over in full, even one that is not handed out.
        pos += GetCount(code, at);
        const std::size_t word = GetCount(code, at);
        // The count holds length and kind together: a run of 10 bytes packed in 2 bits is 10 << 2
        // | 2 = 42, which gives back kind 2 and length 10.
        const std::size_t kind = word & 3;
        std::size_t length = word >> 2;
        if (kind == kRaw) {
            length = std::min(length, code.size() - at);
            // A run starting at or past n is not handed out, but at and pos still move on.
            if (pos < n) run(pos, code.data() + at, std::min(length, n - pos));
            at += length;
            pos += length;
            continue;
        }
        if (at >= code.size()) break;
        const std::size_t values = code[at++];
        // A table or packed part that would reach past the end of the code ends the reading before
        // any of that run is handed out.
        if (values > code.size() - at) break;
        const std::uint8_t* table = code.data() + at;
        at += values;
        const int bits = kBitsOf[kind];
        // Rounded up to whole bytes: 10 indices of 2 bits are 20 bits and take 3 bytes.
        const std::size_t packedBytes = (length * bits + 7) / 8;
        if (packedBytes > code.size() - at) break;
        const std::uint8_t* packed = code.data() + at;
        at += packedBytes;
        const unsigned mask = (1u << bits) - 1;
        // A run of 600 bytes would come in pieces of 256, 256 and 88. EncodeXor makes none longer
        // than kBlock, so its runs fit in one piece.
        for (std::size_t i = 0; i < length && pos + i < n; i += kPiece) {
            const std::size_t m = std::min({kPiece, length - i, n - pos - i});
            for (std::size_t j = 0; j < m; ++j) {
                const std::size_t bit = (i + j) * bits;
                // Indices lie lowest bits first. Widths of 1, 2 and 4 divide a byte evenly, so an
                // index never straddles two bytes.
                const unsigned index = (packed[bit >> 3] >> (bit & 7)) & mask;
                // An index beyond the table reads as 0, which leaves the byte unchanged when XORed
                // in.
                piece[j] = index < values ? table[index] : 0;
            }
            run(pos + i, piece, m);
        }
        pos += length;
    }
}

// Each XOR value's place in a run's table, -1 when not in it.
using TTableIndex = std::array<std::int8_t, 256>;

// One differing run of XOR bytes, packed when that is shorter. slot is all -1
// on entry and on return.
void PutRun(const std::uint8_t* before, const std::uint8_t* after, std::size_t length,
            TTableIndex& slot, std::vector<std::uint8_t>& out) {
    std::uint8_t table[16];
    std::size_t values = 0;
    bool fits = true;
    for (std::size_t k = 0; k < length; ++k) {
        // The first pass gives each distinct value a place in the table in order of appearance and
        // gives up at the seventeenth, since 4 bits can name only 16.
        const std::uint8_t x = before[k] ^ after[k];
        if (slot[x] >= 0) continue;
        if (values == 16) {
            fits = false;
            break;
        }
        slot[x] = static_cast<std::int8_t>(values);
        table[values++] = x;
    }
    const std::size_t kind = !fits ? kRaw : values <= 2 ? kBits1 : values <= 4 ? kBits2 : kBits4;
    const int bits = kBitsOf[kind];
    const std::size_t packedBytes = (length * bits + 7) / 8;
    // Packing costs a byte for the table's size, the table and the indices; the leading count is
    // equally long either way and is left out. 64 bytes of 3 values take 1 + 3 + 16 = 20 and are
    // packed, while a single byte would take 3 and stays raw.
    if (kind == kRaw || 1 + values + packedBytes >= length) {
        PutCount(out, length << 2 | kRaw);
        for (std::size_t k = 0; k < length; ++k) out.push_back(before[k] ^ after[k]);
    } else {
        PutCount(out, length << 2 | kind);
        out.push_back(static_cast<std::uint8_t>(values));
        out.insert(out.end(), table, table + values);
        const std::size_t start = out.size();
        // The new bytes must start at zero because the indices are ORed into them.
        out.resize(start + packedBytes, 0);
        for (std::size_t k = 0; k < length; ++k) {
            const auto index = static_cast<unsigned>(slot[before[k] ^ after[k]]);
            const std::size_t bit = k * bits;
            out[start + (bit >> 3)] |= static_cast<std::uint8_t>(index << (bit & 7));
        }
    }
    // Restores slot for the next run by clearing just the entries used, at most 16, rather than
    // filling all 256 again.
    for (std::size_t v = 0; v < values; ++v) slot[table[v]] = -1;
}

// Negative sizes count as zero, and the product is formed in std::size_t so that it does not
// overflow an int.
std::size_t Cells(std::int32_t cols, std::int32_t rows) {
    return static_cast<std::size_t>(std::max(cols, 0)) *
           static_cast<std::size_t>(std::max(rows, 0));
}

// A plane of cols x rows laid out on ucols x urows, the missing cells zero.
std::vector<std::uint8_t> Padded(const std::uint8_t* plane, int cols, int rows, int ucols,
                                 int urows) {
    // Planes are stored column after column, so a new row count moves every column but the first:
    // going from 3 rows to 4, column 1 moves from index 3 to index 4. Padding both sizes to a
    // common one puts the same cell at the same index. ucols and urows must be no smaller than
    // cols and rows.
    std::vector<std::uint8_t> out(Cells(ucols, urows), 0);
    for (int c = 0; c < cols; ++c) {
        std::memcpy(out.data() + static_cast<std::size_t>(c) * urows,
                    plane + static_cast<std::size_t>(c) * rows, static_cast<std::size_t>(rows));
    }
    return out;
}

// The inverse of Padded: keeps the top left cols x rows and drops the rest. The padded plane must
// be at least that large.
std::vector<std::uint8_t> Cropped(const std::vector<std::uint8_t>& padded, int urows, int cols,
                                  int rows) {
    std::vector<std::uint8_t> out(Cells(cols, rows));
    for (int c = 0; c < cols; ++c) {
        std::memcpy(out.data() + static_cast<std::size_t>(c) * rows,
                    padded.data() + static_cast<std::size_t>(c) * urows,
                    static_cast<std::size_t>(rows));
    }
    return out;
}

void Assign(std::vector<std::uint8_t>& to, const std::uint8_t* from, std::size_t n) {
    if (to.capacity() > n) {
        // Capacity counts against the bound: an Area that shrank lets it go.
        std::vector<std::uint8_t> fresh(from, from + n);
        to.swap(fresh);
    } else {
        to.assign(from, from + n);
    }
}

}  // namespace

// Appends pairs of a gap and a run to out. Equal planes add nothing at all, which Record relies on
// to tell whether the States changed, and equal bytes at the end are not written.
void EncodeXor(const std::uint8_t* before, const std::uint8_t* after, std::size_t n,
               std::vector<std::uint8_t>& out) {
    TTableIndex slot;
    slot.fill(-1);
    std::size_t i = 0;
    while (i < n) {
        const std::size_t equalFrom = i;
        while (i + 8 <= n && Load(before + i) == Load(after + i)) i += 8;
        while (i < n && before[i] == after[i]) ++i;
        if (i >= n) break;
        const std::size_t from = i;
        // to stays one past the last differing byte, so equal bytes that reach the end of the data
        // are left out of the run.
        std::size_t to = i;
        while (i < n) {
            if (before[i] != after[i]) {
                to = ++i;
                continue;
            }
            std::size_t j = i;
            while (j < n && j - i < kMinGap && before[j] == after[j]) ++j;
            // Eight equal bytes end the run, fewer are taken into it. Differences at 0 and 5 make
            // one run of 6 bytes; differences at 0 and 9 make two runs.
            if (j - i >= kMinGap || j == n) break;
            i = j;
        }
        i = to;
        // In blocks, so that each finds the few values of its neighbourhood.
        for (std::size_t k = from; k < to; k += kBlock) {
            // Only the first block carries the gap. A run of 150 bytes becomes blocks of 64, 64
            // and 22, the last two with a gap of 0.
            PutCount(out, k == from ? from - equalFrom : 0);
            PutRun(before + k, after + k, std::min(kBlock, to - k), slot, out);
        }
    }
}

// XOR is its own inverse, so one stream turns before into after and after into before.
void ApplyXor(const std::vector<std::uint8_t>& code, std::uint8_t* data, std::size_t n,
              const std::function<void(std::size_t)>& changed) {
    ForEachRun(code, n, [&](std::size_t pos, const std::uint8_t* bytes, std::size_t length) {
        for (std::size_t k = 0; k < length; ++k) {
            data[pos + k] ^= bytes[k];
            // A run may hold zero bytes that bridge a short gap; those cells did not change and
            // are not reported.
            if (bytes[k] && changed) changed(pos + k);
        }
    });
}

// The amount added to m_stepBytes when a step is stored and taken off when it is dropped. A stored
// step must therefore stay as it is, or the total drifts.
std::size_t TUndoHistory::TStep::Bytes() const {
    return sizeof(TStep) + StateXor.capacity() + PendingXor.capacity() +
           DescriptionBefore.capacity() + DescriptionAfter.capacity();
}

// Makes the Area as it stands the baseline, with no steps and with the saved mark on it.
void TUndoHistory::Reset(const TArea& area) {
    const TAnimals& cells = area.cells;
    const std::size_t n = Cells(cells.ColCount(), cells.RowCount());
    m_steps.clear();
    m_position = 0;
    m_stepBytes = 0;
    m_saved = 0;
    m_lostOlder = false;
    // Stays false until every copy has succeeded. If one throws, the half-made baseline is not
    // used and the next Record starts over.
    m_started = false;
    // The whole plane is read through the pointer to column 0, which relies on the columns lying
    // one after another. An Area without cells has no column 0 to ask for.
    Assign(m_state, n ? cells.StateColumn(0) : nullptr, n);
    Assign(m_pending, n ? cells.PendingColumn(0) : nullptr, n);
    m_shape = {cells.ColCount(), cells.RowCount(), area.Model, area.Generation, area.Number};
    m_description = area.Description;
    m_started = true;
    m_tooLarge = BaselineBytes() > m_limit;
}

// Called after a change: compares the Area with the baseline, keeps the difference as a step and
// makes the Area the new baseline. The first call only sets the baseline and keeps no step.
TUndoHistory::TRecord TUndoHistory::Record(const TArea& area) {
    if (!m_started) {
        Reset(area);
        return TRecord::Unchanged;
    }
    const TAnimals& cells = area.cells;
    const int cols = cells.ColCount();
    const int rows = cells.RowCount();
    const std::size_t n = Cells(cols, rows);
    const std::uint8_t* state = n ? cells.StateColumn(0) : nullptr;
    const std::uint8_t* pending = n ? cells.PendingColumn(0) : nullptr;
    const TShape shape{cols, rows, area.Model, area.Generation, area.Number};
    const bool sameSize = cols == m_shape.ColCount && rows == m_shape.RowCount;
    const bool sameText = area.Description == m_description;
    // The cheap tests come first, and they also guard memcmp: only an equal shape ensures that the
    // stored planes hold n bytes.
    if (shape == m_shape && sameText &&
        (n == 0 || (std::memcmp(state, m_state.data(), n) == 0 &&
                    std::memcmp(pending, m_pending.data(), n) == 0))) {
        return TRecord::Unchanged;
    }

    try {
        // The step is encoded in full before the history is touched, while m_state and m_pending
        // still hold the old planes.
        TStep step;
        step.Before = m_shape;
        step.After = shape;
        if (!sameText) {
            step.DescriptionChanged = true;
            step.DescriptionBefore = m_description;
            step.DescriptionAfter = area.Description;
        }
        if (sameSize) {
            EncodeXor(m_state.data(), state, n, step.StateXor);
            EncodeXor(m_pending.data(), pending, n, step.PendingXor);
        } else {
            // Going from 100 x 50 to 80 x 60, both planes are laid out on 100 x 60. Cells that
            // were cut off are zero on the new side, so their XOR holds the old codes and an undo
            // brings them back.
            const int ucols = std::max(cols, m_shape.ColCount);
            const int urows = std::max(rows, m_shape.RowCount);
            const std::size_t un = Cells(ucols, urows);
            for (auto [before, after, out] :
                 {std::tuple{m_state.data(), state, &step.StateXor},
                  std::tuple{m_pending.data(), pending, &step.PendingXor}}) {
                const auto a = Padded(before, m_shape.ColCount, m_shape.RowCount, ucols, urows);
                const auto b = Padded(after, cols, rows, ucols, urows);
                EncodeXor(a.data(), b.data(), un, *out);
            }
        }
        // Step sizes are counted by capacity, so spare room left by the encoding would use up the
        // limit.
        step.StateXor.shrink_to_fit();
        step.PendingXor.shrink_to_fit();
        // Changes in Pending, Model, Generation or Number alone do not count here, so AtSaved can
        // stay true across such a step.
        step.ChangesSaved = !sameSize || !sameText || !step.StateXor.empty();

        // The redo steps are gone once something new is done.
        while (m_steps.size() > m_position) {
            m_stepBytes -= m_steps.back().Bytes();
            m_steps.pop_back();
        }
        // The saved state lay among the redo steps just dropped and cannot be reached any more.
        if (m_saved > static_cast<std::ptrdiff_t>(m_position)) m_saved = -1;

        // The baseline moves on even if the step is refused below, because the next recording is
        // compared with it.
        Assign(m_state, state, n);
        Assign(m_pending, pending, n);
        m_shape = shape;
        m_description = area.Description;

        if (step.Bytes() + BaselineBytes() > m_limit) {
            // m_position is still the place before this step. If that was the saved one and the
            // step alters nothing a save writes, the mark moves to the new start; otherwise it is
            // lost.
            const bool savedHere = m_saved == static_cast<std::ptrdiff_t>(m_position);
            m_steps.clear();
            m_position = 0;
            m_stepBytes = 0;
            m_saved = savedHere && !step.ChangesSaved ? 0 : -1;
            m_lostOlder = true;
            m_tooLarge = true;
            return TRecord::TooLarge;
        }
        m_tooLarge = false;
        // Counted before the move, which empties the step's buffers.
        m_stepBytes += step.Bytes();
        m_steps.push_back(std::move(step));
        ++m_position;
        while (Bytes() > m_limit && m_steps.size() > 1) DropOldest();
        return TRecord::Kept;
    } catch (const std::bad_alloc&) {
        // Out of memory: the history starts again from the Area as it is, or,
        // failing that, at the next recording.
        m_steps.clear();
        m_position = 0;
        m_stepBytes = 0;
        m_saved = -1;
        try {
            Reset(area);
            // Reset puts the saved mark on the Area it is given, but here it is not known to match
            // the saved file, so the mark is withdrawn again.
            m_saved = -1;
        } catch (const std::bad_alloc&) {
            m_started = false;
        }
        // Set after Reset, which clears m_lostOlder and works out m_tooLarge anew.
        m_lostOlder = true;
        m_tooLarge = true;
        return TRecord::TooLarge;
    }
}

// Frees one step from the end where it is missed least. The caller makes sure that m_steps is not
// empty.
void TUndoHistory::DropOldest() {
    if (m_position > 0) {
        m_stepBytes -= m_steps.front().Bytes();
        m_steps.pop_front();
        --m_position;
        // Positions count from the oldest step, so both marks move down by one: position 5 with
        // saved 3 becomes 4 and 2. A mark at 0 stood before the dropped step and is lost.
        m_saved = m_saved > 0 ? m_saved - 1 : -1;
        m_lostOlder = true;
    } else {
        // Nothing left to undo: the farthest redo step goes instead.
        if (m_saved == static_cast<std::ptrdiff_t>(m_steps.size())) m_saved = -1;
        m_stepBytes -= m_steps.back().Bytes();
        m_steps.pop_back();
    }
}

void TUndoHistory::Trim() {
    // Undoing a shrink grows the baseline: the oldest steps make room.
    while (Bytes() > m_limit && !m_steps.empty()) DropOldest();
}

bool TUndoHistory::Undo(TArea& area, const TChanged& changed) {
    if (!CanUndo()) return false;
    // The step just before m_position is applied backwards. The position moves only after success,
    // and before Trim, because DropOldest chooses its end by the position.
    if (!Apply(area, m_position - 1, false, changed)) return false;
    --m_position;
    Trim();
    return true;
}

bool TUndoHistory::Redo(TArea& area, const TChanged& changed) {
    if (!CanRedo()) return false;
    // m_position indexes the first step not yet done, so redoing applies that one forwards.
    if (!Apply(area, m_position, true, changed)) return false;
    ++m_position;
    Trim();
    return true;
}

// Changes the Area and the baseline together. The XOR gives the right cells only if the Area still
// equals the baseline, so changes must be recorded before an undo or redo; the test below compares
// only the size.
bool TUndoHistory::Apply(TArea& area, std::size_t index, bool forward, const TChanged& changed) {
    const TStep& step = m_steps[index];
    const TShape& from = forward ? step.Before : step.After;
    const TShape& to = forward ? step.After : step.Before;
    TAnimals& cells = area.cells;
    if (cells.ColCount() != from.ColCount || cells.RowCount() != from.RowCount) return false;

    if (from.ColCount == to.ColCount && from.RowCount == to.RowCount) {
        // In place: only the columns that change are handed out writable.
        const int rows = to.RowCount;
        const std::size_t n = Cells(to.ColCount, rows);
        for (const bool statePlane : {true, false}) {
            std::uint8_t* base = statePlane ? m_state.data() : m_pending.data();
            ForEachRun(statePlane ? step.StateXor : step.PendingXor, n,
                       [&](std::size_t pos, const std::uint8_t* bytes, std::size_t length) {
                           while (length > 0) {
                               // With 50 rows, position 123 is column 2, row 23, and at most 27
                               // bytes are taken before the next column. Without rows n is 0 and
                               // no run arrives, so there is no division by zero.
                               const int c = static_cast<int>(pos / rows);
                               const int r = static_cast<int>(pos % rows);
                               const std::size_t take =
                                   std::min(length, static_cast<std::size_t>(rows - r));
                               std::uint8_t* column = statePlane ? cells.MutableStateColumn(c)
                                                                 : cells.MutablePendingColumn(c);
                               for (std::size_t k = 0; k < take; ++k) {
                                   column[r + k] ^= bytes[k];
                                   base[pos + k] ^= bytes[k];
                               }
                               // Only State changes are reported, and the State plane goes first,
                               // so the Pending codes are still the old ones when changed is
                               // called.
                               if (statePlane && changed) {
                                   for (std::size_t k = 0; k < take; ++k) {
                                       if (bytes[k]) changed(c, r + static_cast<int>(k));
                                   }
                               }
                               pos += take;
                               bytes += take;
                               length -= take;
                           }
                       });
        }
    } else {
        // A new size: both planes made whole on the larger of the two sizes
        // first, so a failure to allocate changes nothing.
        const int ucols = std::max(from.ColCount, to.ColCount);
        const int urows = std::max(from.RowCount, to.RowCount);
        const std::size_t un = Cells(ucols, urows);
        auto state = Padded(m_state.data(), from.ColCount, from.RowCount, ucols, urows);
        ApplyXor(step.StateXor, state.data(), un);
        state = Cropped(state, urows, to.ColCount, to.RowCount);
        auto pending = Padded(m_pending.data(), from.ColCount, from.RowCount, ucols, urows);
        ApplyXor(step.PendingXor, pending.data(), un);
        pending = Cropped(pending, urows, to.ColCount, to.RowCount);
        // The baseline is replaced only after the cells have been resized and filled, so a throw
        // here leaves it as it was. This branch does not call changed; the caller has to repaint
        // the whole Area.
        cells.Resize(to.ColCount, to.RowCount);
        for (int c = 0; c < to.ColCount; ++c) {
            const std::size_t at = static_cast<std::size_t>(c) * to.RowCount;
            std::memcpy(cells.MutableStateColumn(c), state.data() + at, to.RowCount);
            std::memcpy(cells.MutablePendingColumn(c), pending.data() + at, to.RowCount);
        }
        m_state = std::move(state);
        m_pending = std::move(pending);
    }
    area.ColCount = to.ColCount;
    area.RowCount = to.RowCount;
    area.Model = to.Model;
    area.Generation = to.Generation;
    area.Number = to.Number;
    if (step.DescriptionChanged) {
        area.Description = forward ? step.DescriptionAfter : step.DescriptionBefore;
        m_description = area.Description;
    }
    // Copied out of the step, because the Trim that follows in Undo and Redo may drop the step
    // that to refers to.
    m_shape = to;
    return true;
}

void TUndoHistory::MarkSaved() {
    m_saved = static_cast<std::ptrdiff_t>(m_position);
}

// True if no step between the saved place and the present one alters what a save writes: saved at
// 2 and now at 4, steps 2 and 3 are looked at. Two steps that cancel each other out still count as
// a change. A negative mark means the saved state is out of reach.
bool TUndoHistory::AtSaved() const {
    if (m_saved < 0) return false;
    const std::size_t saved = static_cast<std::size_t>(m_saved);
    const std::size_t lo = std::min(saved, m_position);
    const std::size_t hi = std::max(saved, m_position);
    for (std::size_t i = lo; i < hi; ++i) {
        if (m_steps[i].ChangesSaved) return false;
    }
    return true;
}

}  // namespace vorb

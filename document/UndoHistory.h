// SPDX-License-Identifier: MIT
// The document's Undo and Redo history, in bounded memory. It keeps a copy of
// the Area as of the last recorded step (the baseline); recording a step keeps
// only what differs from it: the XOR of the old and new cell bytes,
// run-length coded, and the counters, size, model and Description before and
// after. The oldest steps go first when the history outgrows its bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Area.h"

namespace vorb {

class TUndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;

    // What a recording did.
    enum class TRecord {
        Unchanged,  // the Area equals the baseline: no step
        Kept,       // a new step, the redo steps dropped
        TooLarge,   // the step alone outgrew the bound: nothing before it can be undone
    };

    explicit TUndoHistory(std::size_t limitBytes = kDefaultLimit) : m_limit(limitBytes) {}

    // False until the first Reset: nothing is known of the Area yet.
    bool Started() const { return m_started; }
    // No steps; the baseline becomes area, which counts as saved.
    void Reset(const TArea& area);
    // area's difference from the baseline as one step; area becomes the baseline.
    TRecord Record(const TArea& area);

    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < m_steps.size(); }
    // Takes area back before the last step (Undo) or forward over the next
    // (Redo). area must equal the baseline (Record first). When the size
    // stays, changed gets every cell whose State changed; false when there
    // was nothing to do. A failure to allocate leaves area and the history
    // as they were.
    using TChanged = std::function<void(int c, int r)>;
    bool Undo(TArea& area, const TChanged& changed = {});
    bool Redo(TArea& area, const TChanged& changed = {});

    // The baseline is what was last saved (or opened, or made by New).
    void MarkSaved();
    // The Area holds what was saved: no step between here and the saved
    // place changed the State bytes, the size or the Description.
    bool AtSaved() const;
    // Steps were dropped for the bound: undoing does not reach back to the
    // last Reset.
    bool LostOlder() const { return m_lostOlder; }
    // One step of this Area outgrows the bound (the last recording was too
    // large, or the baseline alone is): no change of it can be undone.
    bool TooLargeToUndo() const { return m_tooLarge; }

    // Memory held: every step and the baseline.
    std::size_t Bytes() const { return m_stepBytes + BaselineBytes(); }
    std::size_t Limit() const { return m_limit; }
    std::size_t UndoCount() const { return m_position; }
    std::size_t RedoCount() const { return m_steps.size() - m_position; }

    // A step's scalars on one side of it.
    struct TShape {
        std::int32_t ColCount = 0;
        std::int32_t RowCount = 0;
        std::uint8_t Model = 0;
        std::int32_t Generation = 0;
        std::int32_t Number = 0;
        friend bool operator==(const TShape&, const TShape&) = default;
    };

private:
    struct TStep {
        TShape Before;
        TShape After;
        bool DescriptionChanged = false;
        std::string DescriptionBefore;
        std::string DescriptionAfter;
        // The XOR of the planes laid out on the larger of both sizes (the
        // missing cells zero), coded by EncodeXor.
        std::vector<std::uint8_t> StateXor;
        std::vector<std::uint8_t> PendingXor;
        bool ChangesSaved = false;  // State, size or Description differ
        std::size_t Bytes() const;
    };

    std::size_t BaselineBytes() const {
        return m_state.capacity() + m_pending.capacity() + m_description.capacity();
    }
    bool Apply(TArea& area, std::size_t index, bool forward, const TChanged& changed);
    void DropOldest();
    void Trim();

    std::size_t m_limit;
    bool m_started = false;
    // The baseline: the Area as of the last step, planes column by column.
    TShape m_shape;
    std::vector<std::uint8_t> m_state;
    std::vector<std::uint8_t> m_pending;
    std::string m_description;

    std::deque<TStep> m_steps;
    std::size_t m_position = 0;  // steps applied; the next Undo takes back m_steps[m_position - 1]
    std::size_t m_stepBytes = 0;
    // Where the saved Area lies among the steps; -1 when it cannot be reached.
    std::ptrdiff_t m_saved = 0;
    bool m_lostOlder = false;
    bool m_tooLarge = false;
};

// The run-length code of a XOR stream: pairs of a run of equal bytes (a
// varint count) and a run of differing ones (a varint count and the XOR
// bytes, packed to 1, 2 or 4 bits a byte when they take few values); a
// trailing equal run is left out. Exposed for tests.
void EncodeXor(const std::uint8_t* before, const std::uint8_t* after, std::size_t n,
               std::vector<std::uint8_t>& out);
// XORs the coded stream into data of n bytes; calls changed with the index
// of every byte it alters.
void ApplyXor(const std::vector<std::uint8_t>& code, std::uint8_t* data, std::size_t n,
              const std::function<void(std::size_t)>& changed = {});

}  // namespace vorb

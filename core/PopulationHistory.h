// SPDX-License-Identifier: MIT
// The population of the recent generations of a run: exact counts of the last
// generations in a ring, older ones folded into min/max buckets, and the
// period once the living cells repeat.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Cells.h"

namespace vorb {

// A 64-bit fingerprint of which cells live (State 3 or more) and where, with
// the grid's size. Ages and the inert codes 1 and 2 are left out: they never
// change what the following generations hold.
std::uint64_t LivingFingerprint(const TAnimals& cells);

class TPopulationHistory {
public:
    // Generations kept exactly.
    static constexpr std::int32_t kCapacity = 100000;
    // Older generations are kept in at most this many buckets of equal width.
    static constexpr std::size_t kOldBuckets = 1024;

    // Generations First..Last and the least and greatest count among them.
    struct TBucket {
        std::int32_t First = 0;
        std::int32_t Last = 0;
        std::int32_t Min = 0;
        std::int32_t Max = 0;
        friend bool operator==(const TBucket&, const TBucket&) = default;
    };
    // The living cells repeat every Length generations from generation Since on.
    struct TPeriod {
        std::int32_t Length = 0;
        std::int32_t Since = 0;
        friend bool operator==(const TPeriod&, const TPeriod&) = default;
    };

    // The count and fingerprint of a generation. One that does not follow the
    // last recorded generation starts the history anew with itself.
    void Record(std::int32_t generation, std::int32_t number, std::uint64_t fingerprint);
    void Clear();

    bool Empty() const { return m_size == 0; }
    // The oldest generation kept (exactly or in a bucket) and the newest.
    std::int32_t FirstGeneration() const;
    std::int32_t LastGeneration() const { return m_last; }
    // The exact count of a generation in the ring; none for one not kept exactly.
    std::optional<std::int32_t> CountAt(std::int32_t generation) const;

    // The whole history in at most `columns` buckets of consecutive
    // generations, oldest first; a stretch of generations that holds no point
    // of its own gives no bucket.
    std::vector<TBucket> Plot(int columns) const;

    // The period, once the living cells have repeated for 3 whole cycles.
    std::optional<TPeriod> Period() const;

private:
    std::int64_t RingFirst() const { return std::int64_t{m_last} - m_size + 1; }
    std::size_t Slot(std::int64_t generation) const {
        return static_cast<std::size_t>(generation % kCapacity);
    }
    void FoldOldest();

    std::vector<std::int32_t> m_counts;   // by Slot(generation)
    std::vector<std::uint64_t> m_prints;  // by Slot(generation)
    std::int32_t m_size = 0;              // generations in the ring
    std::int32_t m_last = 0;              // the newest generation
    std::vector<TBucket> m_old;           // generations before the ring, oldest first
    std::int64_t m_oldWidth = 1;          // generations per bucket of m_old
    // The newest generation in the ring with each fingerprint.
    std::unordered_map<std::uint64_t, std::int32_t> m_seen;
    TPeriod m_period;  // Length 0: none found
};

}  // namespace vorb

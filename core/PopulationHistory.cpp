// SPDX-License-Identifier: MIT
#include "PopulationHistory.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorb {

namespace {

// A strong 64-bit mixer (the finaliser of SplitMix64).
constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

// Bit i set where state[i] is a living code, for up to 64 cells.
std::uint64_t LivingBits(const std::uint8_t* state, int count) {
    std::uint64_t bits = 0;
    int i = 0;
#if defined(__SSE2__)
    // Unsigned b >= 3 is max(b, 3) == b.
    const __m128i three = _mm_set1_epi8(3);
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + i));
        const __m128i alive = _mm_cmpeq_epi8(_mm_max_epu8(v, three), v);
        bits |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(alive)))
                << i;
    }
#endif
    for (; i < count; ++i) bits |= static_cast<std::uint64_t>(IsAlive(state[i])) << i;
    return bits;
}

}  // namespace

// One word's share of the fingerprint: a mix of its bits and its place, or 0
// for a word that holds nothing. Mixed either way and masked after: a branch
// on the bits would be mispredicted on every soup.
inline std::uint64_t WordPrint(std::uint64_t bits, std::uint64_t place) {
    const std::uint64_t keep = bits != 0 ? ~std::uint64_t{0} : 0;
    return Mix(bits ^ (place + 1) * 0x9E3779B97F4A7C15ull) & keep;
}

std::uint64_t LivingFingerprint(const TAnimals& cells) {
    const int cols = cells.ColCount();
    const int rows = cells.RowCount();
    const int words = (rows + 63) / 64;
    const std::uint64_t lastMask =
        rows % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (rows % 64)) - 1;
    // A sum of the words' shares, so the order of adding does not matter:
    // each column is summed in a local of its own (a running total the bits'
    // loads might alias would be stored and reloaded for every word).
    std::uint64_t sum =
        Mix(static_cast<std::uint64_t>(cols) << 32 | static_cast<std::uint32_t>(rows));
    if (cells.LivingBitsCurrent()) {
        // The core's own living bits: a word per 64 cells, empty columns skipped.
        for (int c = 0; c < cols; ++c) {
            if (cells.ColumnLive(c) == 0) continue;
            const std::uint64_t* bits = cells.LivingBits(c);
            const std::uint64_t place = static_cast<std::uint64_t>(c) * words;
            std::uint64_t column = WordPrint(bits[words - 1] & lastMask, place + words - 1);
            for (int w = 0; w + 1 < words; ++w) column += WordPrint(bits[w], place + w);
            sum += column;
        }
        return sum;
    }
    for (int c = 0; c < cols; ++c) {
        const std::uint8_t* state = cells.StateColumn(c);
        const std::uint64_t place = static_cast<std::uint64_t>(c) * words;
        for (int w = 0; w < words; ++w) {
            sum += WordPrint(LivingBits(state + w * 64, std::min(64, rows - w * 64)), place + w);
        }
    }
    return sum;
}

void TPopulationHistory::Clear() {
    m_size = 0;
    m_last = 0;
    m_old.clear();
    m_oldWidth = 1;
    m_seen.clear();
    m_period = {};
}

std::int32_t TPopulationHistory::FirstGeneration() const {
    return m_old.empty() ? static_cast<std::int32_t>(RingFirst()) : m_old.front().First;
}

std::optional<std::int32_t> TPopulationHistory::CountAt(std::int32_t generation) const {
    if (m_size == 0 || generation < RingFirst() || generation > m_last) return std::nullopt;
    return m_counts[Slot(generation)];
}

void TPopulationHistory::FoldOldest() {
    const std::int64_t generation = RingFirst();
    const std::size_t slot = Slot(generation);
    const std::int32_t count = m_counts[slot];
    if (auto it = m_seen.find(m_prints[slot]); it != m_seen.end() && it->second == generation) {
        m_seen.erase(it);
    }
    --m_size;
    const auto g = static_cast<std::int32_t>(generation);
    if (m_old.empty() || std::int64_t{m_old.back().Last} - m_old.back().First + 1 >= m_oldWidth) {
        m_old.push_back({g, g, count, count});
    } else {
        TBucket& last = m_old.back();
        last.Last = g;
        last.Min = std::min(last.Min, count);
        last.Max = std::max(last.Max, count);
    }
    if (m_old.size() > kOldBuckets) {
        // Pairs merge into buckets twice as wide.
        std::size_t out = 0;
        for (std::size_t i = 0; i < m_old.size(); i += 2, ++out) {
            TBucket merged = m_old[i];
            if (i + 1 < m_old.size()) {
                merged.Last = m_old[i + 1].Last;
                merged.Min = std::min(merged.Min, m_old[i + 1].Min);
                merged.Max = std::max(merged.Max, m_old[i + 1].Max);
            }
            m_old[out] = merged;
        }
        m_old.resize(out);
        m_oldWidth *= 2;
    }
}

void TPopulationHistory::Record(std::int32_t generation, std::int32_t number,
                                std::uint64_t fingerprint) {
    if (m_size == 0 || generation < 0 || std::int64_t{generation} != std::int64_t{m_last} + 1) {
        Clear();
        if (generation < 0) return;  // a counter that wrapped: nothing to plot
    }
    if (m_counts.empty()) {
        m_counts.resize(kCapacity);
        m_prints.resize(kCapacity);
        m_seen.reserve(1024);
    }
    if (m_size == kCapacity) FoldOldest();
    m_last = generation;
    ++m_size;
    m_counts[Slot(generation)] = number;
    m_prints[Slot(generation)] = fingerprint;

    // A repeat of the living cells makes every later generation repeat too,
    // since the step is a function of them; a generation that does not
    // repeat the one a period back (the rule or the cells were changed)
    // ends the period.
    if (m_period.Length > 0 &&
        m_prints[Slot(std::int64_t{generation} - m_period.Length)] != fingerprint) {
        m_period = {};
    }
    if (m_period.Length == 0) {
        // The newest earlier generation with these cells gives the shortest period.
        if (auto it = m_seen.find(fingerprint); it != m_seen.end()) {
            m_period = {generation - it->second, it->second};
        }
    }
    m_seen[fingerprint] = generation;
}

std::optional<TPopulationHistory::TPeriod> TPopulationHistory::Period() const {
    if (m_period.Length == 0) return std::nullopt;
    if (std::int64_t{m_last} - m_period.Since < 3 * std::int64_t{m_period.Length}) {
        return std::nullopt;
    }
    return m_period;
}

std::vector<TPopulationHistory::TBucket> TPopulationHistory::Plot(int columns) const {
    std::vector<TBucket> plot;
    if (m_size == 0 || columns <= 0) return plot;
    const std::int64_t first = FirstGeneration();
    const std::int64_t span = std::int64_t{m_last} - first + 1;
    const std::int64_t ringFirst = RingFirst();
    plot.reserve(static_cast<std::size_t>(std::min<std::int64_t>(columns, span)));
    std::size_t old = 0;
    std::int64_t covered = first - 1;  // the last generation given to a bucket
    for (std::int64_t i = 0; i < columns; ++i) {
        std::int64_t end = first + (i + 1) * span / columns - 1;
        // A wide old bucket may already cover the whole column.
        if (end <= covered) continue;
        const std::int64_t start = covered + 1;
        std::int32_t lo = std::numeric_limits<std::int32_t>::max();
        std::int32_t hi = std::numeric_limits<std::int32_t>::min();
        // An old bucket belongs to the column its first generation falls in.
        for (; old < m_old.size() && m_old[old].First <= end; ++old) {
            lo = std::min(lo, m_old[old].Min);
            hi = std::max(hi, m_old[old].Max);
            end = std::max<std::int64_t>(end, m_old[old].Last);
        }
        const std::int64_t from = std::max(start, ringFirst);
        std::size_t slot = Slot(from);
        for (std::int64_t g = from; g <= end; ++g) {
            const std::int32_t count = m_counts[slot];
            if (++slot == kCapacity) slot = 0;
            lo = std::min(lo, count);
            hi = std::max(hi, count);
        }
        covered = end;
        plot.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(end), lo, hi});
    }
    return plot;
}

}  // namespace vorb

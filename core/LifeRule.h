// SPDX-License-Identifier: MIT
// A Life-like rule: the neighbour counts (0..8) at which an empty cell is born
// and a living one survives, and its B/S notation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorb {

// The Life-like family of TRule (Rule.h).
struct TLifeRule {
    std::uint16_t Birth = 1u << 3;                  // bit n: born with n living neighbours
    std::uint16_t Survive = (1u << 2) | (1u << 3);  // bit n: survives with n

    // "B3/S23", "b36/s23", "B2/S", "S23/B3", the same without the slash
    // ("B3S23", "B234" with no survival, "S23" with no birth), the older
    // survival-first "23/3", and the names other Life programs take ("Life",
    // "HighLife", "Day & Night", ... in any letter case); spaces around the
    // text are ignored. Nothing for anything else (a digit 9, a repeated part,
    // trailing junk, a count given twice as in "B33/S2", or "/" with no count
    // at all).
    static std::optional<TLifeRule> Parse(std::string_view text);
    // The canonical form, "B3/S23": birth counts, then survival counts, increasing.
    std::string Text() const;
    // Empty and living.
    static constexpr int States() { return 2; }
    // A cell with no living neighbour is born.
    constexpr bool BornFromNothing() const { return (Birth & 1u) != 0; }

    bool operator==(const TLifeRule&) const = default;
};

// Bits 0..8: the neighbour counts a cell can have.
inline constexpr std::uint16_t kRuleCounts = 0x1FF;

inline constexpr bool BornWith(TLifeRule rule, int count) {
    return count >= 0 && count <= 8 && ((rule.Birth >> count) & 1u) != 0;
}
inline constexpr bool SurvivesWith(TLifeRule rule, int count) {
    return count >= 0 && count <= 8 && ((rule.Survive >> count) & 1u) != 0;
}

// The rule of the three spin fields: birth with exactly birth neighbours,
// survival with deathMin up to deathMax (none when deathMin > deathMax).
// Counts outside 0..8 are left out.
TLifeRule RuleOfSpins(int birth, int deathMin, int deathMax);

// The spin fields' view of a rule: one birth count and one survival band.
struct TSpinRule {
    std::uint8_t Birth = 3;
    std::uint8_t DeathMin = 2;
    std::uint8_t DeathMax = 3;
};
// The spins that show the rule exactly, or nothing when they cannot: the
// spins hold one birth count and a band with DeathMin <= DeathMax, so a rule
// with no or several birth counts, or with an empty or broken survival band,
// has no spins.
std::optional<TSpinRule> SpinsOf(TLifeRule rule);

}  // namespace vorb

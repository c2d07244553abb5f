// SPDX-License-Identifier: MIT
// The rule an Area runs, of any family the program knows, and what the rest
// of the program asks of it: its text, whether it is Life-like, its states.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "LifeRule.h"

namespace vorb {

// The rule families, in the order a rule text is tried on them; their
// notations do not overlap. A family F is a type with
//   static std::optional<F> Parse(std::string_view text);
//       its notation: the rule, or nothing for a text that is not one of its
//       own (spaces around the text ignored);
//   std::string Text() const;            its canonical text, which Parse reads back;
//   int States() const;                  the cell states, the empty one counted;
//   bool BornFromNothing() const;        whether an empty Area can come alive;
//   bool operator==(const F&) const;
// and a column kernel of its own, which step::TStep (Generation.cpp) picks
// by an overload of step::KernelOf for F. Listing F here is what makes the
// rule field, the pattern files and the command line take its rules.
using TRuleFamily = std::variant<TLifeRule>;

class TRule {
public:
    // Conway's Life, B3/S23.
    TRule() = default;
    // A rule of any family.
    template <class F>
    requires std::is_constructible_v<TRuleFamily, F> TRule(F family)
        : m_family(std::move(family)) {}

    const TRuleFamily& Family() const { return m_family; }
    // The Life-like rule, or null for a rule of another family.
    const TLifeRule* LifeLike() const { return std::get_if<TLifeRule>(&m_family); }

    friend bool operator==(const TRule&, const TRule&) = default;

private:
    TRuleFamily m_family;
};

// The rule a text gives in the notation of one of the families, or nothing
// (TLifeRule::Parse tells what the Life-like family reads).
std::optional<TRule> ParseRule(std::string_view text);
// The canonical text of the rule, "B3/S23" for the default.
std::string RuleText(const TRule& rule);
// Whether the rule is Life-like (two states, outer-totalistic, "B3/S23"):
// the family the spin fields show and two-state pattern files hold.
inline bool IsLifeLike(const TRule& rule) {
    return rule.LifeLike() != nullptr;
}
// The cell states of the rule, the empty one counted.
int RuleStates(const TRule& rule);
// Whether cells are born with no living neighbour, so an empty Area can come alive.
bool BornFromNothing(const TRule& rule);
// The spins that show the rule (SpinsOf for a Life-like rule); nothing for a
// rule of another family.
std::optional<TSpinRule> SpinsOf(const TRule& rule);

}  // namespace vorb

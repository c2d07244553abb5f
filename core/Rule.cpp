// SPDX-License-Identifier: MIT
#include "Rule.h"

namespace vorb {

namespace {

// Forwards questions about a rule to the family held in its variant, and turns text into a rule by
// trying the Parse of each family in the variant's order.
template <std::size_t... I>
std::optional<TRule> ParseFamilies(std::string_view text, std::index_sequence<I...>) {
    std::optional<TRule> rule;
    // The first family that reads the text takes it.
    (void)((rule = std::variant_alternative_t<I, TRuleFamily>::Parse(text), rule.has_value()) ||
           ...);
    // When no family reads the text, rule still holds the last empty result.
    return rule;
}

}  // namespace

std::optional<TRule> ParseRule(std::string_view text) {
    return ParseFamilies(text, std::make_index_sequence<std::variant_size_v<TRuleFamily>>{});
}

std::string RuleText(const TRule& rule) {
    return std::visit([](const auto& family) { return family.Text(); }, rule.Family());
}

int RuleStates(const TRule& rule) {
    return std::visit([](const auto& family) { return family.States(); }, rule.Family());
}

bool BornFromNothing(const TRule& rule) {
    return std::visit([](const auto& family) { return family.BornFromNothing(); }, rule.Family());
}

std::optional<TSpinRule> SpinsOf(const TRule& rule) {
    const TLifeRule* life = rule.LifeLike();
    if (life == nullptr) return std::nullopt;
    // The argument is a TLifeRule, so this picks the overload for that type and does not call
    // itself.
    return SpinsOf(*life);
}

}  // namespace vorb

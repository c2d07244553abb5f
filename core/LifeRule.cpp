// SPDX-License-Identifier: MIT
#include "LifeRule.h"

namespace vorb {

namespace {

// Converts Life-like rules between notation text, bit masks of neighbour counts and the three spin
// values. Parse trims the text, looks it up among the known names, then splits it into a birth and
// a survival part, and Counts turns each part into a mask. Text writes the masks back in one fixed
// form. Band builds masks from ranges, and SpinsOf uses it again to prove that a survival mask is
// one unbroken run.
std::uint16_t Band(int low, int high) {
    std::uint16_t bits = 0;
    // Clamping keeps the shift within bits 0 to 8, so Band(2, 3) gives 0b1100, while a reversed
    // range or one wholly outside, such as Band(9, 9), gives 0.
    for (int n = low < 0 ? 0 : low; n <= high && n <= 8; ++n) bits |= 1u << n;
    return bits;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The counts of one part ("36"): each a digit 0..8, each at most once.
std::optional<std::uint16_t> Counts(std::string_view digits) {
    // An empty part yields a mask of 0, which is a valid result and differs from nullopt: "B2/S"
    // parses with no survival.
    std::uint16_t bits = 0;
    for (char c : digits) {
        if (c < '0' || c > '8') return std::nullopt;
        const std::uint16_t bit = 1u << (c - '0');
        if (bits & bit) return std::nullopt;
        bits |= bit;
    }
    return bits;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

// The names the Life community gives rules, each with its B/S form; other
// Life programs take these in place of the notation.
struct TNamedRule {
    const char* Name;
    const char* Rule;
};
constexpr TNamedRule kNamedRules[] = {
    {"Life", "B3/S23"},
    {"HighLife", "B36/S23"},
    {"Day & Night", "B3678/S34678"},
    {"Seeds", "B2/S"},
    {"Life without Death", "B3/S012345678"},
    {"2x2", "B36/S125"},
    {"Maze", "B3/S12345"},
    {"Move", "B368/S245"},
    {"Replicator", "B1357/S1357"},
    {"34 Life", "B34/S34"},
};

}  // namespace

TLifeRule RuleOfSpins(int birth, int deathMin, int deathMax) {
    TLifeRule rule;
    rule.Birth = Band(birth, birth);
    rule.Survive = Band(deathMin, deathMax);
    return rule;
}

std::optional<TSpinRule> SpinsOf(TLifeRule rule) {
    const unsigned birth = rule.Birth & kRuleCounts;
    const unsigned survive = rule.Survive & kRuleCounts;
    // A bit above 8 has no place in the spins, so such a rule is refused, not quietly trimmed.
    if (birth != rule.Birth || survive != rule.Survive) return std::nullopt;
    // Exactly one birth count.
    if (birth == 0 || (birth & (birth - 1)) != 0) return std::nullopt;
    // The search for the lowest set bit below would not stop properly on a zero mask.
    if (survive == 0) return std::nullopt;
    int low = 0;
    while (((survive >> low) & 1u) == 0) ++low;
    int high = low;
    while (high < 8 && ((survive >> (high + 1)) & 1u) != 0) ++high;
    // Survival on 2, 3 and 5 is 0b101100; the run found is 2 to 3, whose band 0b1100 differs, so
    // there are no spins.
    if (Band(low, high) != survive) return std::nullopt;  // a gap in the band
    int count = 0;
    while (((birth >> count) & 1u) == 0) ++count;
    return TSpinRule{static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(low),
                     static_cast<std::uint8_t>(high)};
}

std::optional<TLifeRule> TLifeRule::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    for (const TNamedRule& named : kNamedRules) {
        // The table's rule strings start with B and match no name, so this call goes just one
        // level deep.
        if (SameNoCase(text, named.Name)) return Parse(named.Rule);
    }
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        // "B3S23", "S23B3", "B234" or "S23": the letters alone split the parts.
        if (text.empty() || (Upper(text.front()) != 'B' && Upper(text.front()) != 'S'))
            return std::nullopt;
        // Searching from index 1 skips the leading letter: "B3S23" splits at 2 into "B3" and
        // "S23". A third letter stays in rest, where Counts refuses it.
        const std::size_t second = text.find_first_of("BbSs", 1);
        std::string_view first = text.substr(0, second);
        std::string_view rest =
            second == std::string_view::npos ? std::string_view{} : text.substr(second);
        if (!rest.empty() && Upper(rest.front()) == Upper(first.front())) return std::nullopt;
        const bool birthFirst = Upper(first.front()) == 'B';
        first.remove_prefix(1);
        if (!rest.empty()) rest.remove_prefix(1);
        const std::optional<std::uint16_t> a = Counts(first);
        const std::optional<std::uint16_t> b = Counts(rest);
        if (!a || !b) return std::nullopt;
        return birthFirst ? TLifeRule{*a, *b} : TLifeRule{*b, *a};
    }
    std::string_view first = text.substr(0, slash);
    std::string_view second = text.substr(slash + 1);
    if (second.find('/') != std::string_view::npos) return std::nullopt;
    const bool lettered =
        !first.empty() && (Upper(first.front()) == 'B' || Upper(first.front()) == 'S');
    std::string_view birth;
    std::string_view survive;
    if (lettered) {
        // "B3/S23" or "S23/B3": one part of each letter.
        if (second.empty()) return std::nullopt;
        const char a = Upper(first.front());
        const char b = Upper(second.front());
        // With a slash, a lettered first part demands the other letter on the second, so "B3/23"
        // and "B3/B2" both fail.
        if (a == b || (b != 'B' && b != 'S')) return std::nullopt;
        first.remove_prefix(1);
        second.remove_prefix(1);
        birth = a == 'B' ? first : second;
        survive = a == 'B' ? second : first;
    } else {
        // The older survival-first form, "23/3"; it needs a count somewhere.
        if (first.empty() && second.empty()) return std::nullopt;
        // Either side alone may be empty: "23/" survives on 2 and 3 with no birth.
        survive = first;
        birth = second;
    }
    const std::optional<std::uint16_t> born = Counts(birth);
    const std::optional<std::uint16_t> kept = Counts(survive);
    if (!born || !kept) return std::nullopt;
    return TLifeRule{*born, *kept};
}

std::string TLifeRule::Text() const {
    std::string text = "B";
    for (int n = 0; n <= 8; ++n)
        if (BornWith(*this, n)) text += static_cast<char>('0' + n);
    text += "/S";
    for (int n = 0; n <= 8; ++n)
        if (SurvivesWith(*this, n)) text += static_cast<char>('0' + n);
    return text;
}

}  // namespace vorb

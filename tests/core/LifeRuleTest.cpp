// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Rule.h"

namespace vorb {
namespace {

// Counts as a bit set, for readable tables: Bits("23") has bits 2 and 3.
constexpr std::uint16_t Bits(std::string_view digits) {
    std::uint16_t bits = 0;
    for (char c : digits) bits |= 1u << (c - '0');
    return bits;
}

TEST(LifeRule, ParsesTheNotationsIntoSets) {
    struct Case {
        const char* Text;
        std::uint16_t Birth, Survive;
        const char* Canonical;
    };
    const Case cases[] = {
        {"B3/S23", Bits("3"), Bits("23"), "B3/S23"},
        {"b36/s23", Bits("36"), Bits("23"), "B36/S23"},
        {"B2/S", Bits("2"), 0, "B2/S"},
        {"B/S", 0, 0, "B/S"},
        {"B/S012345678", 0, Bits("012345678"), "B/S012345678"},
        {"S23/B3", Bits("3"), Bits("23"), "B3/S23"},
        {"s/b0", Bits("0"), 0, "B0/S"},
        {"B3/s23", Bits("3"), Bits("23"), "B3/S23"},
        // Counts in any order come out increasing.
        {"B8763/S43", Bits("3678"), Bits("34"), "B3678/S34"},
        // The survival-first form: survival counts, then birth counts.
        {"23/3", Bits("3"), Bits("23"), "B3/S23"},
        {"23/36", Bits("36"), Bits("23"), "B36/S23"},
        {"/2", Bits("2"), 0, "B2/S"},
        {"5/", 0, Bits("5"), "B/S5"},
        {"  B3/S23 ", Bits("3"), Bits("23"), "B3/S23"},
        {"\t23/3\r\n", Bits("3"), Bits("23"), "B3/S23"},
        // Without the slash, as other Life programs write them.
        {"B3S23", Bits("3"), Bits("23"), "B3/S23"},
        {"b3s23", Bits("3"), Bits("23"), "B3/S23"},
        {"S23B3", Bits("3"), Bits("23"), "B3/S23"},
        {"B234", Bits("234"), 0, "B234/S"},
        {"S23", 0, Bits("23"), "B/S23"},
        {"B", 0, 0, "B/S"},
        // The common names, in any letter case.
        {"Life", Bits("3"), Bits("23"), "B3/S23"},
        {"HIGHLIFE", Bits("36"), Bits("23"), "B36/S23"},
        {"day & night", Bits("3678"), Bits("34678"), "B3678/S34678"},
        {"Seeds", Bits("2"), 0, "B2/S"},
        {" Life without Death ", Bits("3"), Bits("012345678"), "B3/S012345678"},
        {"2x2", Bits("36"), Bits("125"), "B36/S125"},
        {"Maze", Bits("3"), Bits("12345"), "B3/S12345"},
        {"move", Bits("368"), Bits("245"), "B368/S245"},
        {"Replicator", Bits("1357"), Bits("1357"), "B1357/S1357"},
        {"34 Life", Bits("34"), Bits("34"), "B34/S34"},
    };
    for (const Case& k : cases) {
        const std::optional<TRule> rule = ParseRule(k.Text);
        ASSERT_TRUE(rule.has_value()) << k.Text;
        ASSERT_TRUE(IsLifeLike(*rule)) << k.Text;
        EXPECT_EQ(rule->LifeLike()->Birth, k.Birth) << k.Text;
        EXPECT_EQ(rule->LifeLike()->Survive, k.Survive) << k.Text;
        EXPECT_EQ(RuleText(*rule), k.Canonical) << k.Text;
        // The canonical text reads back as the same rule.
        EXPECT_EQ(ParseRule(RuleText(*rule)), rule) << k.Text;
    }
}

TEST(LifeRule, RefusesEverythingElse) {
    const char* refused[] = {
        "",
        "   ",
        "/",
        "B9/S",
        "B3/S9",
        "23/9",
        "B3/S23x",
        "xB3/S23",
        "B3/B3",
        "S23/S3",
        "B33/S2",  // a count given twice
        "B3/S223",
        "33/2",
        "B3S2S3",
        "B3S23x",
        "B3 S23",
        "BB",
        "3S23",
        "LifeHistory",
        "Life without  Death",
        "B3/S23/",
        "B3//S23",
        "B3/23",
        "3/S23",
        "B 3/S23",
        "B3 / S23",
        "B-1/S",
        "B3/S2,3",
        "C3/S23",
        "B3/\xD0\xA1"
        "23",
    };
    for (const char* text : refused) EXPECT_EQ(ParseRule(text), std::nullopt) << '"' << text << '"';
}

TEST(LifeRule, DefaultIsConway) {
    EXPECT_EQ(TLifeRule{}, *ParseRule("B3/S23"));
    EXPECT_EQ(TRule{}, TLifeRule{});
    EXPECT_EQ(RuleText(TLifeRule{}), "B3/S23");
    EXPECT_EQ(RuleText(TRule{}), "B3/S23");
}

TEST(LifeRule, StatesAndBirthFromNothing) {
    struct Case {
        const char* Text;
        bool FromNothing;
    };
    const Case cases[] = {
        {"B3/S23", false}, {"B0/S", true}, {"B012345678/S", true}, {"B/S0", false}};
    for (const Case& k : cases) {
        const TRule rule = *ParseRule(k.Text);
        EXPECT_EQ(RuleStates(rule), 2) << k.Text;
        EXPECT_EQ(BornFromNothing(rule), k.FromNothing) << k.Text;
    }
}

TEST(LifeRule, SpinsAndBack) {
    struct Case {
        int Birth, DeathMin, DeathMax;
        const char* Text;
    };
    // Every rule the spins can show comes back as the same spins.
    const Case shown[] = {{3, 2, 3, "B3/S23"},
                          {0, 0, 8, "B0/S012345678"},
                          {8, 8, 8, "B8/S8"},
                          {1, 0, 0, "B1/S0"},
                          {6, 1, 5, "B6/S12345"}};
    for (const Case& k : shown) {
        const TLifeRule rule = RuleOfSpins(k.Birth, k.DeathMin, k.DeathMax);
        EXPECT_EQ(RuleText(rule), k.Text);
        const std::optional<TSpinRule> spins = SpinsOf(rule);
        ASSERT_TRUE(spins.has_value()) << k.Text;
        EXPECT_EQ(spins->Birth, k.Birth) << k.Text;
        EXPECT_EQ(spins->DeathMin, k.DeathMin) << k.Text;
        EXPECT_EQ(spins->DeathMax, k.DeathMax) << k.Text;
    }
    // An inverted band survives with nothing; out-of-range counts are left out.
    EXPECT_EQ(RuleText(RuleOfSpins(2, 3, 2)), "B2/S");
    EXPECT_EQ(RuleText(RuleOfSpins(9, -1, 9)), "B/S012345678");
    // Several or no birth counts, a gap in the band, or no survival at all:
    // the spins cannot show it.
    for (const char* text : {"B36/S23", "B/S23", "B3/S13", "B2/S", "B3678/S34678", "B1357/S1357"})
        EXPECT_EQ(SpinsOf(*ParseRule(text)), std::nullopt) << text;
    EXPECT_EQ(SpinsOf(TLifeRule{1u << 9, 0b1100}), std::nullopt);
}

}  // namespace
}  // namespace vorb

// SPDX-License-Identifier: MIT
// Names and pattern text read the same under a locale whose case rules are not
// ASCII's: Turkish lowers 'I' to a dotless i, so byte-wise tolower leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

#include "FileFormats.h"
#include "PatternFormats.h"

namespace vorb {
namespace {

class TurkishLocale : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::setlocale(LC_ALL, "tr_TR.UTF-8")) GTEST_SKIP() << "no Turkish locale here";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(TurkishLocale, ExtensionsAndHeadersMatchWithoutRegardToCase) {
    for (const char* name : {"GLIDER.LIF", "glider.LIFE", "Glider.Lif"}) {
        EXPECT_NE(formats::FormatOfFileName(name), nullptr) << name;
    }
    for (const char* text : {"#LIFE 1.06\n0 0\n1 0\n", "#LIFE 1.05\n*.\n"}) {
        const auto read = pattern::ReadPattern(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(std::count(read->Alive.begin(), read->Alive.end(), 1), 1 + (text[9] == '6'))
            << text;
    }
}

}  // namespace
}  // namespace vorb

// SPDX-License-Identifier: MIT
// Paste Pattern's reading of another program's text: the cells that float,
// or why none do.
#include "PastedPattern.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>

namespace vorb::pattern {
namespace {

// Runs PastedPattern on each text in the table at the end, against one fixed area size, and
// compares the refusal, the size and the cells. Each case reaches the single test body through
// GetParam, and its name becomes part of the test's name. Width and height are expected for
// refused texts too.
struct TCase {
    const char* name;
    std::string text;
    bool tooLong;
    TPasteRefusal refusal;
    std::int32_t width;
    std::int32_t height;
    // Pairs are column, then row: in the glider, "2bo" on the second line gives {2, 1}.
    std::set<std::pair<int, int>> alive;  // when floated
};

class PastedPatternTest : public ::testing::TestWithParam<TCase> {};

TEST_P(PastedPatternTest, FloatsOrRefuses) {
    const TCase& t = GetParam();
    // The Area the pattern is pasted on: 10 x 8 cells.
    const TPastedPattern pasted = PastedPattern(t.text, t.tooLong, 10, 8);
    EXPECT_EQ(pasted.Refusal, t.refusal);
    EXPECT_EQ(pasted.Width, t.width);
    EXPECT_EQ(pasted.Height, t.height);
    // A refused text has no cells to compare. The size is checked before this because TooLarge
    // still reports the pattern's own, such as 11 x 1, while the other refusals report 0 x 0.
    if (t.refusal != TPasteRefusal::None) {
        EXPECT_TRUE(pasted.Cells.IsEmpty());
        return;
    }
    // The sizes must match before the loops, which index the grid by the expected ones.
    ASSERT_EQ(pasted.Cells.ColCount(), t.width);
    ASSERT_EQ(pasted.Cells.RowCount(), t.height);
    for (int c = 0; c < t.width; ++c) {
        for (int r = 0; r < t.height; ++r) {
            // Dead cells are compared as well, so a stray living cell fails just as a missing one
            // does.
            const bool alive = t.alive.count({c, r}) != 0;
            EXPECT_EQ(pasted.Cells.State(c, r), alive ? csAgeFirst : 0) << c << ", " << r;
        }
    }
}

// The largest fitting case fills 10 x 8 exactly: "$" ends row 0 and "6$" moves on six more, so the
// last line is row 7. The TooLarge cases exceed one side by a single cell. The cut-off text is
// readable in itself, so its refusal comes from the flag alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, PastedPatternTest,
    ::testing::Values(
        TCase{"glider",
              "x = 3, y = 3\nbo$2bo$3o!\n",
              false,
              TPasteRefusal::None,
              3,
              3,
              {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        TCase{"plaintext", ".O\nOO\n", false, TPasteRefusal::None, 2, 2, {{1, 0}, {0, 1}, {1, 1}}},
        TCase{"as large as the Area",
              "x = 10, y = 8\no8bo$6$o8bo!\n",
              false,
              TPasteRefusal::None,
              10,
              8,
              {{0, 0}, {9, 0}, {0, 7}, {9, 7}}},
        TCase{"cut off at the largest file",
              "x = 1, y = 1\no!\n",
              true,
              TPasteRefusal::TooLong,
              0,
              0,
              {}},
        TCase{"words", "boo!", false, TPasteRefusal::Unreadable, 0, 0, {}},
        TCase{
            "no living cell", "x = 2, y = 2\n2b$2b!\n", false, TPasteRefusal::Unreadable, 0, 0, {}},
        TCase{"wider than the Area",
              "x = 11, y = 1\n11o!\n",
              false,
              TPasteRefusal::TooLarge,
              11,
              1,
              {}},
        TCase{"taller than the Area",
              "x = 1, y = 9\no8$o!\n",
              false,
              TPasteRefusal::TooLarge,
              1,
              9,
              {}}),
    [](const ::testing::TestParamInfo<TCase>& info) {
        std::string name = info.param.name;
        // GoogleTest wants only letters, digits and underscores here, so "no living cell" becomes
        // "no_living_cell". The cast matters because isalnum is undefined for negative values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace vorb::pattern

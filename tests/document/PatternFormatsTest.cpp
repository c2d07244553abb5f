// SPDX-License-Identifier: MIT
// The Life pattern formats: known patterns agree across RLE, plaintext and
// Life 1.05/1.06; RLE headers, bodies and the writer; hostile text refused
// before anything large is allocated.
#include "PatternFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AllocationProbe.h"
#include "RefusalTrace.h"

namespace vorb::pattern {
namespace {

using TCellSet = std::set<std::pair<int, int>>;  // (column, row) from the box's corner

// Alive must hold one entry for every cell of the box before the loops look cells up. An ASSERT
// cannot stand in a function that returns a value, hence the EXPECT.
TCellSet CellsOf(const TPattern& p) {
    EXPECT_EQ(p.Alive.size(), static_cast<std::size_t>(p.Width) * p.Height);
    TCellSet cells;
    for (int c = 0; c < p.Width; ++c)
        for (int r = 0; r < p.Height; ++r)
            if (p.IsAlive(c, r)) cells.insert({c, r});
    return cells;
}

// Only an 'O' adds a cell, so rows may be cut short: {"OOO", "O"} equals {"OOO", "O.."}. The size
// of a box therefore needs checks of its own.
TCellSet CellsOfPicture(const std::vector<std::string>& rows) {
    TCellSet cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == 'O') cells.insert({c, r});
    return cells;
}

TPattern MustRead(std::string_view text) {
    TRefusal error;
    std::optional<TPattern> p = ReadPattern(text, &error);
    EXPECT_TRUE(p.has_value()) << RefusalTrace(error) << "\n" << text.substr(0, 200);
    return p ? std::move(*p) : TPattern{};
}

// dx and dy move the pattern off the origin, to show that cells are counted from the corner of the
// box. With -7 and 12, cell (1, 0) becomes "-6 12".
std::string Life106Of(const TCellSet& cells, int dx = 0, int dy = 0) {
    std::string text = "#Life 1.06\n";
    for (auto [c, r] : cells) text += std::to_string(c + dx) + " " + std::to_string(r + dy) + "\n";
    return text;
}

std::string PlaintextOf(const std::vector<std::string>& rows) {
    std::string text = "!Name: test\n!\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// Picture is the reference for the other texts. Its rows need the full width, and its living cells
// must touch all four sides, because Life 1.06 text lists living cells only and cannot show an
// empty margin.
struct TKnown {
    const char* Name;
    std::vector<std::string> Picture;  // 'O' alive, '.' dead
    const char* Rle;                   // as the Life community publishes it
    const char* Life105;               // or nullptr
};

// The pulsar leaves rows empty in several ways: its RLE goes from row 0 to row 2 with "2$", and
// its Life 1.05 text uses both an empty line and a lone ".".
const TKnown kKnown[] = {
    {"glider",
     {".O.", "..O", "OOO"},
     "#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!",
     "#Life 1.05\n#D Glider\n#N\n#P -1 -1\n.*.\n..*\n***\n"},
    {"r_pentomino",
     {".OO", "OO.", ".O."},
     "x = 3, y = 3\nb2o$2o$bo!",
     "#Life 1.05\n#P 10 -4\n.**\n**\n.*\n"},
    {"gosper_glider_gun",
     {"........................O...........", "......................O.O...........",
      "............OO......OO............OO", "...........O...O....OO............OO",
      "OO........O.....O...OO..............", "OO........O...O.OO....O.O...........",
      "..........O.....O.......O...........", "...........O...O....................",
      "............OO......................"},
     "#N Gosper glider gun\n#O Bill Gosper\n#C The first known gun.\n"
     "x = 36, y = 9, rule = "
     "B3/S23\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b"
     "obo$10bo5bo7bo$11bo3bo$12b2o!",
     nullptr},
    {"pulsar",
     {"..OOO...OOO..", ".............", "O....O.O....O", "O....O.O....O", "O....O.O....O",
      "..OOO...OOO..", ".............", "..OOO...OOO..", "O....O.O....O", "O....O.O....O",
      "O....O.O....O", ".............", "..OOO...OOO.."},
     "x = 13, y = 13, rule = "
     "B3/S23\n2b3o3b3o2$o4bobo4bo$o4bobo4bo$o4bobo4bo$2b3o3b3o2$2b3o3b3o$o4bobo4bo$"
     "o4bobo4bo$o4bobo4bo2$2b3o3b3o!",
     "#Life 1.05\n#P -6 -6\n..***...***\n\n*....*.*....*\n*....*.*....*\n*....*.*....*\n"
     "..***...***\n.\n..***...***\n*....*.*....*\n*....*.*....*\n*....*.*....*\n\n..***...***\n"},
};

TEST(PatternFormatsTest, KnownPatternsReadTheSameInEveryFormat) {
    for (const TKnown& known : kKnown) {
        SCOPED_TRACE(known.Name);
        const TCellSet expected = CellsOfPicture(known.Picture);
        const int w = static_cast<int>(known.Picture[0].size());
        const int h = static_cast<int>(known.Picture.size());
        std::vector<std::pair<std::string, std::string>> texts = {
            {"rle", known.Rle},
            {"plaintext", PlaintextOf(known.Picture)},
            {"life 1.06", Life106Of(expected, -7, 12)},
        };
        if (known.Life105) texts.emplace_back("life 1.05", known.Life105);
        for (const auto& [format, text] : texts) {
            SCOPED_TRACE(format);
            const TPattern p = MustRead(text);
            EXPECT_EQ(p.Width, w);
            EXPECT_EQ(p.Height, h);
            EXPECT_EQ(CellsOf(p), expected);
            // And the writers give text the readers take back unchanged.
            for (TFormat to : {TFormat::Rle, TFormat::Plaintext, TFormat::Life106}) {
                const TPattern back = MustRead(WritePattern(p, to));
                EXPECT_EQ(CellsOf(back), expected);
                EXPECT_EQ(back.Name, p.Name);
                EXPECT_EQ(back.Author, p.Author);
                EXPECT_EQ(back.Description, p.Description);
            }
        }
    }
}

// A 60 x 40 soup, its plaintext and Life 1.06 made cell by cell here, its RLE
// by the writer: the three agree, and the RLE keeps to 70 characters a line.
TEST(PatternFormatsTest, SoupAgreesAcrossFormats) {
    std::mt19937 random(7);
    std::vector<std::string> picture(40, std::string(60, '.'));
    for (std::string& row : picture)
        for (char& ch : row) ch = random() % 3 == 0 ? 'O' : '.';
    // With an empty outer row or column, the Life 1.06 text would give a smaller box and count its
    // cells from another corner than the picture does.
    picture[0][0] = picture[39][59] = 'O';  // the box is the whole soup
    const TCellSet expected = CellsOfPicture(picture);

    const TPattern fromPlaintext = MustRead(PlaintextOf(picture));
    const TPattern fromLife106 = MustRead(Life106Of(expected));
    EXPECT_EQ(CellsOf(fromPlaintext), expected);
    EXPECT_EQ(CellsOf(fromLife106), expected);

    // Plaintext names no rule, so one is set here, with a description of two lines to show that
    // each gets its own "#C".
    TPattern withRule = fromPlaintext;
    withRule.Rule = "B36/S23";
    withRule.Description = "soup\nsecond line";
    const std::string rle = WritePattern(withRule, TFormat::Rle);
    std::istringstream lines(rle);
    std::string line;
    int bodyLines = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 70u) << line;
        // Comment lines start with "#" and the header with "x", so the rest is body; more than one
        // such line proves that it was wrapped.
        if (!line.empty() && line[0] != '#' && line[0] != 'x') ++bodyLines;
    }
    EXPECT_GT(bodyLines, 1);
    EXPECT_NE(rle.find("#C soup\n#C second line\nx = 60, y = 40, rule = B36/S23\n"),
              std::string::npos)
        << rle;
    const TPattern back = MustRead(rle);
    EXPECT_EQ(CellsOf(back), expected);
    EXPECT_EQ(back.Rule, "B36/S23");
    EXPECT_EQ(back.Description, "soup\nsecond line");
}

// A Description from a .vorb file may hold carriage returns of its own: each
// ends a comment line, so none leaves pattern text in the file.
TEST(PatternFormatsTest, CarriageReturnsInTheDescriptionEndCommentLines) {
    TPattern p = MustRead("x = 1, y = 3\no$o$o!");
    const TCellSet expected = CellsOf(p);
    // Readers end a line at a bare carriage return. Left in place, the one in the first
    // description would put "3o$3o!" on a line of its own, to be read as two rows of three instead
    // of the column.
    for (const char* description : {"note\r3o$3o!", "note\rx = 9, y = 9", "a\r\nb\n\rc"}) {
        SCOPED_TRACE(description);
        p.Description = description;
        for (TFormat to : {TFormat::Rle, TFormat::Plaintext, TFormat::Life106}) {
            const TPattern back = MustRead(WritePattern(p, to));
            EXPECT_EQ(CellsOf(back), expected) << static_cast<int>(to);
        }
    }
    p.Description = "a\r\nb\n\rc";
    // CR LF is one line end but LF CR is two, hence the empty line between b and c.
    EXPECT_EQ(MustRead(WritePattern(p, TFormat::Rle)).Description, "a\nb\n\nc");
}

TEST(PatternFormatsTest, RleHeaderRuleAndBoundedGrid) {
    struct TCase {
        const char* Header;
        const char* Rule;  // canonical, whatever the spelling
        std::optional<TAreaModel> Model;
        int GridWidth, GridHeight;
    };
    const TCase cases[] = {
        {"x = 3, y = 3", "", std::nullopt, 0, 0},
        {"x = 3, y = 3, rule = B3/S23", "B3/S23", std::nullopt, 0, 0},
        {"x=3,y=3,rule=23/3", "B3/S23", std::nullopt, 0, 0},
        {"X = 3 , Y = 3 , Rule = b36/s23 ", "B36/S23", std::nullopt, 0, 0},
        {"x = 3, y = 3, rule = S23/B3", "B3/S23", std::nullopt, 0, 0},
        {"x = 3, y = 3, rule = B3S23", "B3/S23", std::nullopt, 0, 0},
        {"x = 3, y = 3, rule = HighLife:T10,8", "B36/S23", amClosed, 10, 8},
        {"x = 3, y = 3, rule = B3/S23:T10,8", "B3/S23", amClosed, 10, 8},
        {"x = 3, y = 3, rule = B3/S23:t10, 8", "B3/S23", amClosed, 10, 8},
        {"x = 3, y = 3, rule = B3/S23:P10,8", "B3/S23", amIsland, 10, 8},
        // The unbounded plane, as a pattern without a grid.
        {"x = 3, y = 3, rule = B3/S23:P0,0", "B3/S23", std::nullopt, 0, 0},
        {"x = 3, y = 3, rule = B3/S23:", "B3/S23", std::nullopt, 0, 0},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Header);
        const TPattern p = MustRead(std::string(tc.Header) + "\nbo$2bo$3o!\n");
        EXPECT_EQ(p.Rule, tc.Rule);
        EXPECT_EQ(p.Model, tc.Model);
        EXPECT_EQ(p.GridWidth, tc.GridWidth);
        EXPECT_EQ(p.GridHeight, tc.GridHeight);
        EXPECT_EQ(CellsOf(p), CellsOfPicture({".O.", "..O", "OOO"}));
    }
}

// What the program cannot run is refused with its reason, never read as
// something else: a grid no model matches, a rule that is not Life-like,
// cells of other states.
TEST(PatternFormatsTest, WhatCannotRunIsRefusedWithItsReason) {
    const struct {
        std::string Text;
        TRefusalKind Kind;
        const char* Value;
    } cases[] = {
        {"x = 3, y = 1, rule = B3/S23:T0,68\n3o!", TRefusalKind::GridUnsupported, "T0,68"},
        {"x = 3, y = 1, rule = B3/S23:T68,0\n3o!", TRefusalKind::GridUnsupported, "T68,0"},
        {"x = 3, y = 1, rule = B3/S23:P0,8\n3o!", TRefusalKind::GridUnsupported, "P0,8"},
        {"x = 3, y = 1, rule = B3/S23:T10+2,8\n3o!", TRefusalKind::GridUnsupported, "T10+2,8"},
        {"x = 3, y = 1, rule = B3/S23:T10*,8\n3o!", TRefusalKind::GridUnsupported, "T10*,8"},
        {"x = 3, y = 1, rule = B3/S23:K10,8*\n3o!", TRefusalKind::GridUnsupported, "K10,8*"},
        {"x = 3, y = 1, rule = B3/S23:C10,8\n3o!", TRefusalKind::GridUnsupported, "C10,8"},
        {"x = 3, y = 1, rule = B3/S23:S10\n3o!", TRefusalKind::GridUnsupported, "S10"},
        {"x = 3, y = 1, rule = B3/S23:T10\n3o!", TRefusalKind::GridUnsupported, "T10"},
        {"x = 3, y = 1, rule = B3/S23/G4\n3o!", TRefusalKind::NotLifeLike, "B3/S23/G4"},
        // The rule is refused before the states it names are seen.
        {"x = 3, y = 1, rule = LifeHistory\n.2A.C!", TRefusalKind::NotLifeLike, "LifeHistory"},
        {"#Life 1.05\n#R 23/3:T1,1\n**\n", TRefusalKind::NotLifeLike, "23/3:T1,1"},
        {"#Life 1.05\n#R 23/9\n**\n", TRefusalKind::NotLifeLike, "23/9"},
        // Multi-state letters: "A" is the living state, "B".."X" and "pA".. others.
        {"x = 5, y = 1, rule = B3/S23\n2A.B!", TRefusalKind::OtherStates, "B"},
        {"x = 5, y = 1\no2bpA!", TRefusalKind::OtherStates, "pA"},
        {"x = 5, y = 1\nO!", TRefusalKind::OtherStates, "O"},
        {"x = 5, y = 1\no$3Xo!", TRefusalKind::OtherStates, "X"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.Text);
        TRefusal refusal;
        EXPECT_FALSE(ReadPattern(tc.Text, &refusal));
        EXPECT_EQ(refusal.Kind, tc.Kind) << RefusalTrace(refusal);
        EXPECT_EQ(refusal.Value1, tc.Value);
    }
}

// Clipboard text from other programs: patterns, and words that a lenient
// RLE reader would also take (a header or comment line without a pattern is
// left to the reader to refuse).
TEST(PatternFormatsTest, PatternTextIsToldFromWords) {
    // A header or a format's mark, or plaintext rows with a living cell.
    const std::pair<const char*, bool> cases[] = {
        {"x = 1, y = 1\no!\n", true},
        {"#N glider\n#C a comment\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!", true},
        {"  X=3,Y=3\n3o!", true},
        {"!Name: x\nO.O\n.OO\n", true},
        {"#Life 1.06\n0 0\n", true},
        {"#Life 1.05\n#P 0 0\n*\n", true},
        {"!a comment\n.O.\n..O\nOOO\n", true},
        {"O\n", true},
        {"**\n", true},
        {"bo$2bo$3o!", false},  // a bare body: as likely a word
        {"boo!", false},
        {"#C a glider\nbo$2bo$3o!", false},
        {"x = nothing", false},
        {"#include <x>", false},
        {"...\n...\n", false},
        {"!hello\nworld\n", false},
        {"just some words", false},
        {"Hi there!", false},
        {"", false},
    };
    for (const auto& [text, pattern] : cases)
        EXPECT_EQ(LooksLikePatternText(text), pattern) << text;
}

TEST(PatternFormatsTest, RleBodies) {
    struct TCase {
        const char* Text;
        int Width, Height;
        std::vector<std::string> Picture;
    };
    const TCase cases[] = {
        // The declared box holds the cells with room to spare.
        {"x = 5, y = 4\nbo$2bo$3o!", 5, 4, {".O.", "..O", "OOO"}},
        // Cells past the declared box widen it.
        {"x = 1, y = 1\n3o$o!", 3, 2, {"OOO", "O"}},
        // Counted row ends leave empty rows; trailing ones add nothing.
        {"x = 2, y = 4\no3$o5$!", 2, 4, {"O", "", "", "O"}},
        // Bodies over several lines, blanks and tabs anywhere, CR LF ends.
        {"x = 4, y = 2\r\n 2 b\t2o $\r\n\r\n  o 3\n b!\r\n", 4, 2, {"..OO", "O"}},
        // Old Mac line ends, a comment line among them.
        {"#C mac\rx = 3, y = 2\r3o$\r#C inside\rbo!\r", 3, 2, {"OOO", ".O"}},
        // "." is dead, and any letter other than "b" lives.
        {"x = 5, y = 1\nA.x2z!", 5, 1, {"O.OOO"}},
        // No header at all; text after "!" is ignored.
        {"2o$obo!\nanything at all", 3, 2, {"OO", "O.O"}},
        // Comment lines before the header and inside the body.
        {"#N name\n#C one\nx = 2, y = 2\no$\n#C two\nbo!", 2, 2, {"O", ".O"}},
        // An empty pattern.
        {"x = 0, y = 0\n!", 0, 0, {}},
        // After a header the text may end without "!": the pattern so far.
        {"x = 3, y = 3\nbo$2bo$3o", 3, 3, {".O.", "..O", "OOO"}},
        {"x = 3, y = 3\nbo$\n#C no end", 3, 3, {".O."}},
        {"x = 3, y = 2", 3, 2, {}},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Text);
        const TPattern p = MustRead(tc.Text);
        EXPECT_EQ(p.Width, tc.Width);
        EXPECT_EQ(p.Height, tc.Height);
        EXPECT_EQ(CellsOf(p), CellsOfPicture(tc.Picture));
    }
}

TEST(PatternFormatsTest, CommentsBecomeTheDescription) {
    const TPattern rle = MustRead(
        "#N Glider\n#O Richard Guy\n#C A spaceship.\n#c  lower  \n#P 1 1\n"
        "x = 1, y = 1\no!");
    EXPECT_EQ(rle.Name, "Glider");
    EXPECT_EQ(rle.Author, "Richard Guy");
    EXPECT_EQ(rle.Description, "A spaceship.\nlower");
    EXPECT_EQ(CommentText(rle), "Glider\nRichard Guy\nA spaceship.\nlower");
    const TPattern cells = MustRead("!Name: Blinker\n!Author: John Conway\n!\n!period 2\nOOO\n");
    EXPECT_EQ(cells.Name, "Blinker");
    EXPECT_EQ(cells.Author, "John Conway");
    EXPECT_EQ(cells.Description, "period 2");
    EXPECT_EQ(MustRead("!a\r!b\r\n.O\r").Description, "a\nb");
    EXPECT_EQ(MustRead("#Life 1.05\n#D one\n#D two\n#P 0 0\n*\n").Description, "one\ntwo");
    // Life 1.05 rule lines.
    EXPECT_EQ(MustRead("#Life 1.05\n#N\n*\n").Rule, "B3/S23");
    EXPECT_EQ(MustRead("#Life 1.05\n#R 23/36\n*\n").Rule, "B36/S23");
}

// Each comment line keeps its kind, in UTF-8, through every writer and back:
// "#N", "#O" and "#C" in RLE, "!Name:", "!Author:" and "!" in plaintext,
// "#D Name:", "#D Author:" and "#D" in Life 1.06.
TEST(PatternFormatsTest, CommentKindsSurviveEveryFormat) {
    TPattern p = MustRead(
        "#N \xe6\xbb\x91\xe7\xbf\x94\xe6\x9c\xba\n#O Richard K. Guy\n#C first\n#C\n"
        "#C \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\nx = 3, y = 3\nbo$2bo$3o!");
    EXPECT_EQ(p.Name, "\xe6\xbb\x91\xe7\xbf\x94\xe6\x9c\xba");
    EXPECT_EQ(p.Description, "first\n\n\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
    const struct {
        TFormat Format;
        const char* Expected;  // the comment lines written
    } cases[] = {
        {TFormat::Rle,
         "#N \xe6\xbb\x91\xe7\xbf\x94\xe6\x9c\xba\n#O Richard K. Guy\n#C first\n#C\n#C "
         "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n"},
        {TFormat::Plaintext,
         "!Name: \xe6\xbb\x91\xe7\xbf\x94\xe6\x9c\xba\n!Author: Richard K. Guy\n!first\n!\n!"
         "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n"},
        {TFormat::Life106,
         "#Life 1.06\n#D Name: \xe6\xbb\x91\xe7\xbf\x94\xe6\x9c\xba\n#D Author: Richard K. "
         "Guy\n#D first\n#D\n#D \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(static_cast<int>(tc.Format));
        const std::string text = WritePattern(p, tc.Format);
        EXPECT_TRUE(text.starts_with(tc.Expected)) << text;
        const TPattern back = MustRead(text);
        EXPECT_EQ(back.Name, p.Name);
        EXPECT_EQ(back.Author, p.Author);
        EXPECT_EQ(back.Description, p.Description);
    }
}

TEST(PatternFormatsTest, PlaintextAndLife105Shapes) {
    // Full-width rows of dots keep the box; "*" lives as "O" does; an empty
    // line inside is an empty row, trailing ones are none.
    const TPattern cells = MustRead("!x\n\n.....\n.*..O\n\n..O\n\n\n");
    // The empty line right after the comment is not a row, which leaves four. The first of them
    // has no living cell, so trimming to the living cells would lose it.
    EXPECT_EQ(cells.Width, 5);
    EXPECT_EQ(cells.Height, 4);
    EXPECT_EQ(CellsOf(cells), CellsOfPicture({".....", ".O..O", "", "..O"}));

    // Blocks at negative and positive places; a bare "#P" is the origin.
    const TPattern blocks = MustRead("#Life 1.05\n#P -3 -2\n*\n#P 2 1\n.*\n#P\n*\n");
    // The cells lie at (-3, -2), (3, 1) and (0, 0). Columns -3 to 3 make a width of 7, rows -2 to
    // 1 a height of 4, and each cell shifts by (3, 2).
    EXPECT_EQ(blocks.Width, 7);
    EXPECT_EQ(blocks.Height, 4);
    EXPECT_EQ(CellsOf(blocks), (TCellSet{{0, 0}, {6, 3}, {3, 2}}));
}

TEST(PatternFormatsTest, SniffsTheFormatFromTheText) {
    EXPECT_EQ(SniffFormat("\xEF\xBB\xBFx = 1, y = 1\no!"), TFormat::Rle);
    EXPECT_EQ(SniffFormat("\n\n#C c\nx = 1"), TFormat::Rle);
    EXPECT_EQ(SniffFormat("bo$2bo$3o!"), TFormat::Rle);
    EXPECT_EQ(SniffFormat("!Name\n.O"), TFormat::Plaintext);
    EXPECT_EQ(SniffFormat(".O.\n..O"), TFormat::Plaintext);
    EXPECT_EQ(SniffFormat("#Life 1.05\n*"), TFormat::Life105);
    EXPECT_EQ(SniffFormat("#life 1.06\n0 0"), TFormat::Life106);
    EXPECT_EQ(SniffFormat(""), std::nullopt);
    EXPECT_EQ(SniffFormat("hello, world"), std::nullopt);
    EXPECT_EQ(SniffFormat("\x89PNG\r\n"), std::nullopt);
}

TEST(PatternFormatsTest, RleWriterKeepsTheBoxAndGrid) {
    TPattern p;
    p.Width = 6;
    p.Height = 5;
    p.Alive.assign(30, 0);
    p.Alive[1 * 5 + 1] = 1;  // (1, 1); the rest of the box is empty
    EXPECT_EQ(WritePattern(p, TFormat::Rle), "x = 6, y = 5\n$bo!\n");
    p.Model = amClosed;
    p.GridWidth = 6;
    p.GridHeight = 5;
    EXPECT_EQ(WritePattern(p, TFormat::Rle), "x = 6, y = 5, rule = B3/S23:T6,5\n$bo!\n");
    p.Rule = "B36/S23";
    p.Model = amIsland;
    const TPattern back = MustRead(WritePattern(p, TFormat::Rle));
    EXPECT_EQ(back.Model, amIsland);
    EXPECT_FALSE(back.Position);
    EXPECT_EQ(back.Width, 6);
    EXPECT_EQ(back.Height, 5);
    EXPECT_EQ(CellsOf(back), (TCellSet{{1, 1}}));
    // The position is written where there is one, and read back; a rule in
    // another spelling is written canonically.
    p.Position = {{-3, 7}};
    p.Rule = "23/3";
    EXPECT_EQ(WritePattern(p, TFormat::Rle),
              "#CXRLE Pos=-3,7\nx = 6, y = 5, rule = B3/S23:P6,5\n$bo!\n");
    EXPECT_EQ(MustRead(WritePattern(p, TFormat::Rle)).Position, p.Position);
    // Long runs are never split across lines.
    TPattern wide;
    wide.Width = 3000;
    wide.Height = 1;
    wide.Alive.assign(3000, 0);
    for (int c = 0; c < 3000; c += 2) wide.Alive[c] = 1;
    const std::string text = WritePattern(wide, TFormat::Rle);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 70u);
        if (!line.empty() && line[0] != 'x') {
            EXPECT_TRUE(line.back() == 'o' || line.back() == 'b' || line.back() == '!') << line;
        }
    }
    EXPECT_EQ(CellsOf(MustRead(text)).size(), 1500u);
}

// Writers never give text their own readers take otherwise.
TEST(PatternFormatsTest, WrittenEdgeCasesReadBack) {
    // An empty pattern is still a plaintext file.
    const TPattern empty = MustRead(WritePattern(TPattern{}, TFormat::Plaintext));
    EXPECT_EQ(empty.Width, 0);
    EXPECT_TRUE(empty.Alive.empty());
    // A rule the reader refuses is not written for it to refuse.
    TPattern odd = MustRead("x = 2, y = 1\n2o!");
    odd.Rule = "LifeHistory";
    TRefusal refusal;
    EXPECT_FALSE(WriteReadablePattern(odd, TFormat::Rle, &refusal));
    EXPECT_EQ(refusal.Kind, TRefusalKind::NotLifeLike);
    EXPECT_TRUE(WriteReadablePattern(odd, TFormat::Plaintext));  // which holds no rule
}

TEST(PatternFormatsTest, HostileTextIsRefusedWithAReason) {
    const std::string deep(1 << 20, ' ');
    const std::string junk = [] {
        std::string s;
        std::mt19937 random(3);
        for (int i = 0; i < 4096; ++i) s += static_cast<char>(random());
        return s;
    }();
    const std::pair<std::string, std::string> cases[] = {
        {"huge x and y", "x = 2000000000, y = 2000000000\no!"},
        {"x beyond 64 bits", "x = 99999999999999999999999, y = 1\no!"},
        {"negative y", "x = 1, y = -1\no!"},
        {"box past the cell cap", "x = 32752, y = 32752\no!"},
        {"no y", "x = 3\no!"},
        {"malformed header", "x = 3 y = 3\no!"},
        {"run near 2^31", "x = 1, y = 1\n2147483647o!"},
        {"run near 2^63", "x = 1, y = 1\n9223372036854775807o!"},
        {"run past 2^64", "x = 1, y = 1\n99999999999999999999999999o!"},
        {"dead run near 2^31", "x = 1, y = 1\n2147483647bo!"},
        {"row ends near 2^31", "x = 1, y = 1\n2147483647$o!"},
        {"zero run", "x = 1, y = 1\n0o!"},
        {"bare body without !", "bo$2bo$3o"},
        {"header of a huge box, a long body",
         "x = 210515, y = 183739\n" + std::string(1 << 16, '$') + "o"},
        {"bad character", "x = 3, y = 3\nbo$2b%o!"},
        {"NUL byte", std::string("x = 1, y = 1\no\0!", 16)},
        {"binary junk", junk},
        {"deep whitespace, no end", deep + "3o" + deep},
        {"grid too small", "x = 5, y = 1, rule = B3/S23:T3,3\n5o!"},
        {"grid too large", "x = 1, y = 1, rule = B3/S23:T40000,40000\no!"},
        {"grid of 12 digits", "x = 1, y = 1, rule = B3/S23:T999999999999,1\no!"},
        {"grid of 13 digits", "x = 1, y = 1, rule = B3/S23:T1000000000000,1\no!"},
        {"grid of 40 digits", "x = 1, y = 1, rule = B3/S23:P1," + std::string(40, '9') + "\no!"},
        {"plaintext bad character", "!c\n.O.\n.X.\n"},
        {"plaintext too wide", ".O" + std::string(40000, '.') + "O\n"},
        {"life 1.06 too wide", "#Life 1.06\n0 0\n40000 0\n"},
        {"life 1.06 out of range", "#Life 1.06\n9223372036854775807 0\n"},
        {"life 1.06 not a number", "#Life 1.06\n1 x\n"},
        {"life 1.06 one number", "#Life 1.06\n1\n"},
        {"life 1.05 bad block", "#Life 1.05\n#P 1\n*\n"},
        {"life 1.05 far blocks", "#Life 1.05\n#P -30000 0\n*\n#P 30000 0\n*\n"},
        {"empty", ""},
        {"blank", "\n\n  \n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TRefusal error;
        const probe::TAllocationWatch watch;
        EXPECT_FALSE(ReadPattern(text, &error).has_value());
        EXPECT_LT(static_cast<int>(error.Kind), kRefusalKinds) << RefusalTrace(error);
        EXPECT_LT(watch.Largest(), std::size_t{1} << 20) << "allocated before refusing";
    }
    // A header too large is refused by the sizes it states, with the bound.
    TRefusal huge;
    EXPECT_FALSE(ReadPattern("x = 210515, y = 183739\n" + std::string(1 << 16, '$') + "o", &huge));
    EXPECT_EQ(huge.Kind, TRefusalKind::TooLargeBox) << RefusalTrace(huge);
    EXPECT_EQ(huge.Value1, "210515");
    EXPECT_EQ(huge.Value2, "183739");
    // Deep whitespace around a good body is no fault.
    EXPECT_EQ(CellsOf(MustRead(deep + "x = 3, y = 1\n" + deep + "3o" + deep + "!")).size(), 3u);
}

// Every writer keeps to what its reader takes, down to the largest Area a
// pattern makes: the file reads back cell for cell, or the writer refuses it
// with the reader's reason before it is written.
TEST(PatternFormatsTest, WritersRefuseWhatTheReadersRefuse) {
    const auto checkerboard = [](int w, int h, std::optional<TAreaModel> model) {
        TPattern p;
        p.Width = w;
        p.Height = h;
        p.Alive.resize(std::size_t(w) * h);
        for (int c = 0; c < w; ++c)
            for (int r = 0; r < h; ++r) p.Alive[std::size_t(c) * h + r] = (c + r) % 2;
        if (model) {
            p.Model = model;
            p.GridWidth = w;
            p.GridHeight = h;
        }
        return p;
    };
    // The largest Area a pattern makes, and the largest box without a grid.
    const int areaSide = 8192, boxSide = areaSide - 2 * kPatternMargin;
    static_assert(std::int64_t{8192} * 8192 == kMaxPatternAreaCells);
    const struct {
        const char* Name;
        TFormat Format;
        int Width, Height;
        std::optional<TAreaModel> Model;
        std::optional<TRefusalKind> Refused;
    } cases[] = {
        {"RLE, torus of the largest Area", TFormat::Rle, areaSide, areaSide, amClosed, {}},
        {"RLE, grid wider than any Area", TFormat::Rle, kMaxPatternAreaSide + 1, 2, amIsland,
         TRefusalKind::GridTooLarge},
        {"RLE, box too large without a grid",
         TFormat::Rle,
         areaSide,
         areaSide,
         {},
         TRefusalKind::TooLargeBox},
        {"plaintext, the largest box", TFormat::Plaintext, boxSide, boxSide, {}, {}},
        {"plaintext of a whole Area", TFormat::Plaintext, areaSide, areaSide, amClosed,
         TRefusalKind::TooLargeBox},
        {"Life 1.06, past the largest file",
         TFormat::Life106,
         boxSide,
         boxSide,
         {},
         TRefusalKind::FileTooLarge},
        {"Life 1.06, a box too wide",
         TFormat::Life106,
         kMaxPatternSide + 1,
         1,
         {},
         TRefusalKind::TooLargeBox},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.Name);
        const TPattern p = checkerboard(tc.Width, tc.Height, tc.Model);
        TRefusal refusal;
        const std::optional<std::string> text = WriteReadablePattern(p, tc.Format, &refusal);
        if (tc.Refused) {
            ASSERT_FALSE(text);
            EXPECT_EQ(refusal.Kind, *tc.Refused) << RefusalTrace(refusal);
            continue;
        }
        ASSERT_TRUE(text) << RefusalTrace(refusal);
        EXPECT_LE(text->size(), kMaxPatternFileBytes);
        const std::optional<TPattern> back = ReadPattern(*text, &refusal);
        ASSERT_TRUE(back) << RefusalTrace(refusal);
        EXPECT_EQ(back->Width, p.Width);
        EXPECT_EQ(back->Height, p.Height);
        EXPECT_TRUE(back->Alive == p.Alive);
    }
    // A Life 1.06 file of the same box with few cells is well within bounds.
    TPattern sparse = checkerboard(boxSide, boxSide, {});
    std::fill(sparse.Alive.begin(), sparse.Alive.end(), 0);
    sparse.Alive.front() = sparse.Alive.back() = 1;
    const std::optional<std::string> text = WriteReadablePattern(sparse, TFormat::Life106);
    ASSERT_TRUE(text);
    const std::optional<TPattern> back = ReadPattern(*text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Alive == sparse.Alive);
}

TEST(PatternFormatsTest, PatternOfCellsTrimsToTheLivingCells) {
    TAnimals cells(10, 8);
    cells.SetState(2, 3, csAgeFirst);
    cells.SetState(5, 6, 200);
    cells.SetState(7, 1, csBorn);  // not alive
    cells.SetState(9, 7, csAgeFirst);
    TPattern p = PatternOfCells(cells, 0, 0, 9, 8);  // column 9 outside
    // The cells left are (2, 3) and (5, 6): columns 2 to 5 and rows 3 to 6, four of each, moved to
    // (0, 0) and (3, 3).
    EXPECT_EQ(p.Width, 4);
    EXPECT_EQ(p.Height, 4);
    EXPECT_EQ(CellsOf(p), (TCellSet{{0, 0}, {3, 3}}));
    // No rule comes with the cells; a caller that needs one sets it.
    EXPECT_TRUE(p.Rule.empty());
    // A rectangle past the grid's edges is clipped.
    p = PatternOfCells(cells, -5, -5, 100, 100);
    // Now (9, 7) is inside, so columns 2 to 9 make 8 and rows 3 to 7 make 5. If the born cell at
    // (7, 1) counted, the box would begin at row 1.
    EXPECT_EQ(p.Width, 8);
    EXPECT_EQ(p.Height, 5);
    p = PatternOfCells(cells, 3, 0, 2, 8);
    // A rectangle without living cells gives an empty pattern, not a box of dead ones.
    EXPECT_EQ(p.Width, 0);
    EXPECT_TRUE(p.Alive.empty());
}

}  // namespace
}  // namespace vorb::pattern

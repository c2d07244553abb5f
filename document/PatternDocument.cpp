// SPDX-License-Identifier: MIT
#include "PatternDocument.h"

#include <algorithm>
#include <tuple>

namespace vorb::pattern {

namespace {

// Turns a pattern into an Area and an Area back into a pattern. The way in settles the rule, then
// the size, then where the box lies, and only then writes cells. The way out cuts the living box
// and asks the same PatternPlace where a reader would put it, so both directions have to share
// that one rule. A grid counts only if the box fits in it; otherwise the pattern is sized and
// placed as one without a grid.
bool HasGrid(const TPattern& pattern) {
    return pattern.GridWidth >= pattern.Width && pattern.GridHeight >= pattern.Height &&
           pattern.GridWidth > 0 && pattern.GridHeight > 0;
}

}  // namespace

std::pair<std::int32_t, std::int32_t> PatternAreaSize(std::int32_t width, std::int32_t height) {
    const std::int64_t w = std::max(width, 0), h = std::max(height, 0);
    // The least each side takes, and the most it is given.
    const std::int64_t leastW = std::max<std::int64_t>(w + 2 * kPatternMargin, kMinAreaSide);
    const std::int64_t leastH = std::max<std::int64_t>(h + 2 * kPatternMargin, kMinAreaSide);
    // Never below `least`: std::clamp in `sides` is undefined when its low bound passes its high
    // one.
    const auto most = [](std::int64_t side, std::int64_t least) {
        return std::max(least,
                        std::min<std::int64_t>(std::max<std::int64_t>(kMaxAreaSide, 3 * side),
                                               kMaxPatternAreaSide));
    };
    const std::int64_t mostW = most(w, leastW), mostH = most(h, leastH);
    // The sides with `free` cells free on each side, within those bounds.
    const auto sides = [&](std::int64_t free) {
        return std::pair{std::clamp(w + 2 * free, leastW, mostW),
                         std::clamp(h + 2 * free, leastH, mostH)};
    };
    const auto fits = [](std::pair<std::int64_t, std::int64_t> s) {
        return s.first * s.second <= kMaxPatternAreaCells;
    };
    std::pair<std::int64_t, std::int64_t> chosen{mostW, mostH};
    // `sides` grows with `free`, so the largest value that fits can be found by halving. The
    // starting `low` is not tested itself: if nothing larger fits, the least sides are the answer.
    if (!fits(chosen)) {
        // The most free room on every side that keeps within the cells.
        std::int64_t low = kPatternMargin, high = kMaxPatternAreaSide;
        while (low < high) {
            // Rounded up so that the loop ends: with low 4 and high 5, mid is 5, while rounding
            // down would give 4 and never move `low`.
            const std::int64_t mid = (low + high + 1) / 2;
            if (fits(sides(mid))) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        chosen = sides(low);
    }
    return {static_cast<std::int32_t>(chosen.first), static_cast<std::int32_t>(chosen.second)};
}

std::pair<std::int64_t, std::int64_t> PatternPlace(const TPattern& pattern, std::int64_t cols,
                                                   std::int64_t rows) {
    if (HasGrid(pattern) && pattern.Position) {
        const auto [x, y] = *pattern.Position;
        // Ten columns run from -5 to 4: a box 3 wide at x = 2 ends at 5, just inside, and lands on
        // column 7. Seven columns run from -3 to 3, as the division drops the half.
        if (x >= -cols / 2 && x + pattern.Width <= cols - cols / 2 && y >= -rows / 2 &&
            y + pattern.Height <= rows - rows / 2)
            return {x + cols / 2, y + rows / 2};
    }
    if (HasGrid(pattern)) {
        // The grid centred on (0, 0), the box centred on (0, 0) too.
        return {cols / 2 - pattern.Width / 2, rows / 2 - pattern.Height / 2};
    }
    // The two centrings can differ by a cell: 3 cells in 10 columns start at column 3 here, but at
    // 5 - 1 = 4 on a grid.
    return {(cols - pattern.Width) / 2, (rows - pattern.Height) / 2};
}

std::optional<TArea> AreaOfPattern(const TPattern& pattern, std::uint8_t model, TRefusal* refusal,
                                   std::optional<std::pair<std::int32_t, std::int32_t>> size) {
    TArea area;
    area.Model = model;
    // A file that names no rule is a Life pattern: no rule of another
    // document carries over.
    area.Rule = TLifeRule{};
    if (!pattern.Rule.empty() && !SetAreaRule(area, pattern.Rule)) {
        if (refusal) *refusal = {TRefusalKind::NotLifeLike, pattern.Rule, {}};
        return std::nullopt;
    }
    // The file's own model wins over the caller's.
    if (pattern.Model) area.Model = *pattern.Model;

    std::int64_t cols = 0, rows = 0;
    if (HasGrid(pattern)) {
        cols = pattern.GridWidth;
        rows = pattern.GridHeight;
    } else if (size) {
        // Unlike PatternAreaSize this adds no margin, so the pattern may touch the edges.
        cols = std::max({size->first, pattern.Width, kMinAreaSide});
        rows = std::max({size->second, pattern.Height, kMinAreaSide});
    } else {
        std::tie(cols, rows) = PatternAreaSize(pattern.Width, pattern.Height);
    }
    area.ColCount = static_cast<std::int32_t>(cols);
    area.RowCount = static_cast<std::int32_t>(rows);
    SetAreaSize(area);

    // Each branch above made the sides at least the pattern's, so the whole box lies inside and
    // the casts below lose nothing.
    const auto [left, top] = PatternPlace(pattern, cols, rows);
    for (int c = 0; c < pattern.Width; ++c) {
        for (int r = 0; r < pattern.Height; ++r) {
            if (!pattern.IsAlive(c, r)) continue;
            area.cells.SetCell(static_cast<int>(left + c), static_cast<int>(top + r),
                               {csAgeFirst, csAgeFirst});
        }
    }
    area.Generation = 0;
    area.Number = CountAnimals(area.cells);
    return area;
}

TPattern PatternOfArea(const TArea& area) {
    std::pair<int, int> corner{0, 0};
    TPattern p = PatternOfCells(area.cells, 0, 0, area.ColCount, area.RowCount, &corner);
    p.Rule = AreaRuleText(area);
    if (area.Model != amClosed && area.Model != amIsland) return p;
    p.Model = static_cast<TAreaModel>(area.Model);
    p.GridWidth = area.ColCount;
    p.GridHeight = area.RowCount;
    // With no living cell there is no box to place; the grid set above still keeps the Area's
    // size.
    if (p.Width == 0) return p;
    // Where the box lies, in the coordinates of the grid centred on (0, 0);
    // said only where the reader's centring would put it elsewhere.
    const auto [left, top] = corner;
    // The grid must be set and Position still empty here, so that PatternPlace gives the centred
    // place. A box 3 wide at column 0 of 10 would be centred at 4, so x = 0 - 5 = -5 is written,
    // which reads back as column 0.
    if (std::pair<std::int64_t, std::int64_t>{left, top} !=
        PatternPlace(p, area.ColCount, area.RowCount))
        p.Position = {{left - area.ColCount / 2, top - area.RowCount / 2}};
    return p;
}

std::string AreaRuleText(const TArea& area) {
    return RuleText(area.Rule);
}

bool SetAreaRule(TArea& area, std::string_view text) {
    const std::optional<TRule> rule = ParseRule(text);
    if (!rule) return false;
    area.Rule = *rule;
    return true;
}

}  // namespace vorb::pattern

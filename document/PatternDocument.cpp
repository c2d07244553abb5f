// SPDX-License-Identifier: MIT
#include "PatternDocument.h"

#include <algorithm>
#include <cstdint>

namespace vorb::pattern {

namespace {

// The side an Area of `current` cells gets for a pattern of `side`.
std::int64_t GrownSide(std::int64_t current, std::int64_t side) {
    return side <= current ? current : side + 2 * kPatternMargin;
}

}  // namespace

std::optional<TArea> AreaOfPattern(const TPattern& pattern, const TArea& current,
                                   TRefusal* refusal) {
    TArea area;
    area.Model = current.Model;
    area.Rule = current.Rule;
    if (!pattern.Rule.empty() && !SetAreaRule(area, pattern.Rule)) {
        if (refusal) *refusal = {TRefusalKind::NotLifeLike, pattern.Rule, {}};
        return std::nullopt;
    }
    if (pattern.Model) area.Model = *pattern.Model;

    std::int64_t cols = 0, rows = 0;
    std::int64_t left = 0, top = 0;
    const bool grid = pattern.GridWidth >= pattern.Width && pattern.GridHeight >= pattern.Height &&
                      pattern.GridWidth > 0 && pattern.GridHeight > 0;
    if (grid) {
        cols = pattern.GridWidth;
        rows = pattern.GridHeight;
        // As other Life programs place it: the grid centred on (0, 0), the
        // box at its stated position or else centred on (0, 0) too.
        left = cols / 2 - pattern.Width / 2;
        top = rows / 2 - pattern.Height / 2;
        if (pattern.Position) {
            const auto [x, y] = *pattern.Position;
            if (x >= -cols / 2 && x + pattern.Width <= cols - cols / 2 && y >= -rows / 2 &&
                y + pattern.Height <= rows - rows / 2) {
                left = x + cols / 2;
                top = y + rows / 2;
            }
        }
    } else {
        cols = GrownSide(std::max(current.ColCount, kMinAreaSide), pattern.Width);
        rows = GrownSide(std::max(current.RowCount, kMinAreaSide), pattern.Height);
        if (cols * rows > kMaxPatternAreaCells && (cols > pattern.Width + 2 * kPatternMargin ||
                                                   rows > pattern.Height + 2 * kPatternMargin)) {
            cols = std::max<std::int64_t>(pattern.Width + 2 * kPatternMargin, kMinAreaSide);
            rows = std::max<std::int64_t>(pattern.Height + 2 * kPatternMargin, kMinAreaSide);
        }
    }
    area.ColCount = static_cast<std::int32_t>(cols);
    area.RowCount = static_cast<std::int32_t>(rows);
    SetAreaSize(area);

    if (!grid) {
        left = (cols - pattern.Width) / 2;
        top = (rows - pattern.Height) / 2;
    }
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
    if (area.Model != amClosed && area.Model != amIsland) {
        TPattern p = PatternOfCells(area.cells, 0, 0, area.ColCount, area.RowCount);
        p.Rule = AreaRuleText(area);
        return p;
    }
    TPattern p;
    p.Width = area.ColCount;
    p.Height = area.RowCount;
    p.Alive.resize(static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height));
    for (int c = 0; c < area.ColCount; ++c) {
        const std::uint8_t* state = area.cells.StateColumn(c);
        std::uint8_t* alive = p.Alive.data() + static_cast<std::size_t>(c) * p.Height;
        for (int r = 0; r < area.RowCount; ++r) alive[r] = IsAlive(state[r]) ? 1 : 0;
    }
    p.Rule = AreaRuleText(area);
    p.Model = static_cast<TAreaModel>(area.Model);
    p.GridWidth = area.ColCount;
    p.GridHeight = area.RowCount;
    return p;
}

std::string AreaRuleText(const TArea& area) {
    return RuleText(area.Rule);
}

bool SetAreaRule(TArea& area, std::string_view text) {
    const std::optional<TLifeRule> rule = ParseRule(text);
    if (!rule) return false;
    area.Rule = *rule;
    return true;
}

}  // namespace vorb::pattern

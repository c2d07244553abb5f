// SPDX-License-Identifier: MIT
// A pattern as the document and back, free of Qt: shared by the window's Open
// and Save and by the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Area.h"
#include "PatternFormats.h"
#include "Rule.h"

namespace vorb::pattern {

// The Area a pattern without a grid of its own opens in, so that it has room
// to evolve: each side at least kMaxAreaSide (the largest the Properties
// dialog offers) or the pattern's side with as much again free on each side,
// where that is larger; within kMaxPatternAreaSide and kMaxPatternAreaCells,
// the free room shrunk alike on all sides where both would pass the cells,
// but never below kPatternMargin.
std::pair<std::int32_t, std::int32_t> PatternAreaSize(std::int32_t width, std::int32_t height);

// Where the pattern's box lies in an Area of cols x rows made for it: a
// bounded grid's at its Position (as other Life programs place it: the grid
// centred on (0, 0)) where that lies inside, else centred, rounding towards
// the top left.
std::pair<std::int64_t, std::int64_t> PatternPlace(const TPattern& pattern, std::int64_t cols,
                                                   std::int64_t rows);

// The document a pattern opens as. A bounded grid (":T w,h", ":P w,h") is the
// Area's exact size and model; without one the Area is `size` where given
// (grown where the pattern would not fit), else PatternAreaSize, in `model`.
// Every living cell holds csAgeFirst at PatternPlace; Generation is 0 and
// Number counted. The rule is the pattern's, and B3/S23 (Life) where it
// names none, as the Life community reads such files. The Description is
// left empty: the pattern's comments are UTF-8, the Area's Description in
// the file's character set, which the caller converts. Nothing, refused as
// NotLifeLike, for a rule that is not Life-like.
std::optional<TArea> AreaOfPattern(
    const TPattern& pattern, std::uint8_t model, TRefusal* refusal = nullptr,
    std::optional<std::pair<std::int32_t, std::int32_t>> size = std::nullopt);

// The Area's living cells as a pattern, with its rule: the living cells'
// bounding box. A closed Area or an island is a bounded grid (":T" or ":P"
// with the Area's size), with the Position that puts every cell back in its
// place where centring would not; the half-closed models have no such grid
// and give the box alone. The comments are left empty, as above.
TPattern PatternOfArea(const TArea& area);

// The Area's rule from rule text (ParseRule: "B3/S23", "23/3", "Life", ...);
// false, and the Area as it was, for text that is not a Life-like rule.
bool SetAreaRule(TArea& area, std::string_view text);
// The Area's rule as text, "B3/S23".
std::string AreaRuleText(const TArea& area);

}  // namespace vorb::pattern

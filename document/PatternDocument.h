// SPDX-License-Identifier: MIT
// A pattern as the document and back, free of Qt: shared by the window's Open
// and Save and by the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Area.h"
#include "LifeRule.h"
#include "PatternFormats.h"

namespace vorb::pattern {

// The document a pattern opens as. `current` is the document it replaces: the
// pattern lies centred in an Area of current's size, grown where it does not
// fit (in that direction) to the pattern plus kPatternMargin on each side; an
// Area the growth would make too large (beyond kMaxPatternAreaCells) is the
// pattern with its margins. A bounded grid (":T w,h", ":P w,h") is the Area's
// exact size and model; the pattern lies at its Position there, or centred.
// Every living cell holds csAgeFirst; Generation is 0 and Number counted. The Model and the rule
// are the pattern's where it names them, else current's. The Description is left empty: the
// pattern's is UTF-8, the Area's in the file's character set, which the caller converts. Nothing,
// refused as NotLifeLike, for a rule that is not Life-like.
std::optional<TArea> AreaOfPattern(const TPattern& pattern, const TArea& current,
                                   TRefusal* refusal = nullptr);

// The Area's living cells as a pattern, with its rule. A closed Area or an
// island is a bounded grid (":T" or ":P" with the Area's size), written whole
// so that every cell keeps its place; the half-closed models have no such
// grid and give the living cells' bounding box without a model. The
// Description is left empty, as above.
TPattern PatternOfArea(const TArea& area);

// The Area's rule from rule text (ParseRule: "B3/S23", "23/3", ...); false,
// and the Area as it was, for text that is not a Life-like rule.
bool SetAreaRule(TArea& area, std::string_view text);
// The Area's rule as text, "B3/S23".
std::string AreaRuleText(const TArea& area);

}  // namespace vorb::pattern

// SPDX-License-Identifier: MIT
// Paste Pattern's reading of another program's text, free of Qt: the cells
// that float, or why the text floats none.
#pragma once

#include <cstdint>
#include <string>

#include "Cells.h"

namespace vorb::pattern {

enum class TPasteRefusal {
    None,
    TooLong,     // the text passes the largest pattern file
    Unreadable,  // no pattern, or one without a living cell
    TooLarge,    // the pattern's box passes the Area
};

struct TPastedPattern {
    TPasteRefusal Refusal = TPasteRefusal::Unreadable;
    // The pattern's box, also when it is too large.
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Its living cells at csAgeFirst, unless refused.
    TAnimals Cells;
};

// The text is let go as soon as it is read, before the cells are made;
// `tooLong` tells that it was cut off at kMaxPatternFileBytes. A pattern
// larger than an Area of cols x rows is refused whole rather than losing
// cells unseen; opened as a file, the Area would grow to hold it.
TPastedPattern PastedPattern(std::string text, bool tooLong, std::int32_t cols, std::int32_t rows);

}  // namespace vorb::pattern

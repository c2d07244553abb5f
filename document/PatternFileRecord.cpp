// SPDX-License-Identifier: MIT
#include "PatternFileRecord.h"

#include <utility>

namespace vorb {

void TPatternFileRecord::ForgetComments() {
    Comments = {};
    Description.clear();
}

void TPatternFileRecord::KeepComments(pattern::TPattern& read, std::string description) {
    Description = std::move(description);
    Comments = {};
    Comments.Name = std::move(read.Name);
    Comments.Author = std::move(read.Author);
    Comments.Description = std::move(read.Description);
}

void TPatternFileRecord::KeepShape(const TArea& area) {
    Rule = area.Rule;
    Model = area.Model;
}

bool TPatternFileRecord::ShapeUnsaved(const TArea& area) const {
    if (!Format) return false;
    // Every format holds the living cells' box alone; RLE holds the rule and
    // the model's grid besides.
    return Format == pattern::TFormat::Rle && (area.Model != Model || area.Rule != Rule);
}

bool TPatternFileRecord::CommentsHold(const TArea& area) const {
    return !Description.empty() && area.Description == Description;
}

}  // namespace vorb

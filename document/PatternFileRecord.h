// SPDX-License-Identifier: MIT
// What is kept of the Life pattern file the document was read from or saved
// as, so that a save writes it back as it was: its format, its comments, and
// the rule and model it holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Area.h"
#include "PatternFormats.h"

namespace vorb {

struct TPatternFileRecord {
    // The format the document was last read or saved in; nothing while it is
    // a .vorb, so a save without the dialog keeps the format.
    std::optional<pattern::TFormat> Format;
    // The comments the file was read with (Name, Author, Description) and the
    // Description made of them; empty for other documents.
    pattern::TPattern Comments;
    std::string Description;
    // The rule and model the file holds, which the undo history (made for
    // .vorb files) does not count as saved.
    decltype(TArea::Rule) Rule{};
    std::uint8_t Model = 0;

    // A document of no pattern file's comments (New, a .vorb read).
    void ForgetComments();
    // The comments of a pattern read, and the Description made of them.
    void KeepComments(pattern::TPattern& read, std::string description);
    // The file holds the document's rule and model now.
    void KeepShape(const TArea& area);
    // The document is a pattern whose rule or model differs from its file's.
    bool ShapeUnsaved(const TArea& area) const;
    // The file's own comments go back into it while the Description is the
    // one made of them.
    bool CommentsHold(const TArea& area) const;
};

}  // namespace vorb

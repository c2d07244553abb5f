// SPDX-License-Identifier: MIT
#include "PastedPattern.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "PatternFormats.h"

namespace vorb::pattern {

// Turns pasted text into living cells by stages, each of which may return early with its refusal:
// the length flag, the read, a living cell, the size against the Area. The result starts out
// Unreadable, so a failed read sets nothing. Cells are made last, once no refusal is left.
TPastedPattern PastedPattern(std::string text, bool tooLong, std::int32_t cols, std::int32_t rows) {
    TPastedPattern pasted;
    if (tooLong) {
        pasted.Refusal = TPasteRefusal::TooLong;
        return pasted;
    }
    std::optional<TPattern> read;
    // Without this look, "hello!" would read as a bare RLE body of five living cells.
    if (LooksLikePatternText(text)) read = ReadPattern(text);
    std::string().swap(text);  // the text's memory goes back at once
    // An empty pattern would float a region of no cells.
    if (!read || std::find(read->Alive.begin(), read->Alive.end(), 1) == read->Alive.end())
        return pasted;
    pasted.Width = read->Width;
    pasted.Height = read->Height;
    if (read->Width > cols || read->Height > rows) {
        pasted.Refusal = TPasteRefusal::TooLarge;
        return pasted;
    }
    pasted.Refusal = TPasteRefusal::None;
    pasted.Cells = TAnimals(read->Width, read->Height);
    for (int c = 0; c < read->Width; ++c) {
        for (int r = 0; r < read->Height; ++r) {
            if (read->IsAlive(c, r)) pasted.Cells.SetState(c, r, csAgeFirst);
        }
    }
    return pasted;
}

}  // namespace vorb::pattern

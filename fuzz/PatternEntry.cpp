// SPDX-License-Identifier: MIT
// A Life pattern file of any text. A pattern that reads keeps to its bounds;
// a small one comes back unchanged through every writer, and makes a
// document whose cells and Number agree with it, that survives a step and
// reopens from the document's own pattern. Text that does not read gives a
// one-line reason.
#include <QString>
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Area.h"
#include "FuzzEntries.h"
#include "Generation.h"
#include "LanguageTables.h"
#include "PatternDocument.h"
#include "PatternFormats.h"

namespace vorb::fuzz {

namespace {

// Past these the writers, the document and the step only cost time: the
// readers' bounds are what large patterns test. In the sanitizer build a
// round trip costs microseconds a cell, so a pattern of a few KiB of text
// could otherwise keep one input busy for seconds.
constexpr std::size_t kMaxRoundTripCells = std::size_t{1} << 16;
constexpr std::int64_t kMaxDocumentCells = std::int64_t{1} << 20;

// The living cells, or -1 when a cell is neither 0 nor 1. A word at a time:
// a box may hold 64 Mi cells, and the sanitizer build pays for every turn of
// a loop.
std::int64_t LivingCells(const std::vector<std::uint8_t>& alive) {
    std::int64_t living = 0;
    std::size_t i = 0;
    for (; i + 8 <= alive.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, alive.data() + i, 8);
        if ((word & 0xFEFEFEFEFEFEFEFEull) != 0) return -1;
        living += std::popcount(word);
    }
    for (; i < alive.size(); ++i) {
        if (alive[i] > 1) return -1;
        living += alive[i];
    }
    return living;
}

// Every writer's text reads back as the pattern.
void RoundTrips(const pattern::TPattern& p, std::int64_t living) {
    using namespace vorb::pattern;
    TRefusal error;
    for (TFormat format : {TFormat::Rle, TFormat::Plaintext, TFormat::Life106}) {
        // A format without a grid cannot hold every box a grid holds: the
        // writer refuses it with the reader's reason, and what it writes reads.
        const std::optional<std::string> text = WriteReadablePattern(p, format, &error);
        if (!text) {
            Check(
                error.Kind == TRefusalKind::TooLargeBox || error.Kind == TRefusalKind::FileTooLarge,
                "a writer refuses a pattern its reader takes");
            continue;
        }
        const std::optional<TPattern> back = ReadPattern(*text, &error);
        Check(back.has_value(), "a written pattern does not read");
        Check(LivingCells(back->Alive) == living,
              "a written pattern reads back another population");
        // RLE keeps the box, plaintext too once a row is drawn; Life 1.06
        // keeps only the living cells' box.
        if (format == TFormat::Rle || (format == TFormat::Plaintext && living > 0)) {
            Check(back->Width == p.Width && back->Height == p.Height, "the box was lost");
            Check(back->Alive == p.Alive, "a written pattern reads back other cells");
        }
        if (format == TFormat::Rle) {
            Check(back->Model == p.Model && back->GridWidth == p.GridWidth &&
                      back->GridHeight == p.GridHeight,
                  "RLE lost the bounded grid");
            // A grid needs a rule to hang on: a pattern naming none gets Life's.
            Check((back->Rule == p.Rule || (p.Rule.empty() && back->Rule == "B3/S23")) &&
                      back->Position == p.Position,
                  "RLE lost the rule or the position");
            Check(back->Name == p.Name && back->Author == p.Author &&
                      back->Description == p.Description,
                  "RLE lost the kind or the text of a comment");
        }
    }
}

}  // namespace

int Pattern(const std::uint8_t* data, std::size_t size) {
    using namespace vorb::pattern;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TRefusal error;
    const std::optional<TPattern> p = ReadPattern(text, &error);
    if (!p) {
        const QString reason = vorb::lang::PatternRefusalText(static_cast<int>(error.Kind), 0,
                                                              QString::fromStdString(error.Value1),
                                                              QString::fromStdString(error.Value2));
        Check(!reason.isEmpty() && !reason.contains(QLatin1Char('\n')), "a refusal's reason");
        return 0;
    }
    Check(p->Width >= 0 && p->Height >= 0 && p->Width <= kMaxPatternAreaSide &&
              p->Height <= kMaxPatternAreaSide,
          "a pattern side past the bound");
    Check(p->Alive.size() == static_cast<std::size_t>(p->Width) * p->Height,
          "the cells are not of the stated size");
    Check(static_cast<std::int64_t>(p->Alive.size()) <= kMaxPatternAreaCells,
          "a pattern past the cell bound");
    const std::int64_t living = LivingCells(p->Alive);
    Check(living >= 0, "a cell neither alive nor empty");
    Check(!p->Model || (p->GridWidth >= p->Width && p->GridHeight >= p->Height),
          "a pattern larger than its bounded grid");

    if (p->Alive.size() <= kMaxRoundTripCells) RoundTrips(*p, living);

    // The document is the grid where the pattern has one, else its own box.
    const bool grid = p->GridWidth >= p->Width && p->GridHeight >= p->Height && p->GridWidth > 0 &&
                      p->GridHeight > 0;
    // Without a grid, the Area a pattern opens in keeps to the largest and
    // holds it with its margins; the document itself is made in the pattern's
    // own size, which keeps each run short where the default Area is a
    // million cells.
    if (!grid) {
        const auto [areaW, areaH] = PatternAreaSize(p->Width, p->Height);
        Check(std::int64_t{areaW} * areaH <= kMaxPatternAreaCells && areaW <= kMaxPatternAreaSide &&
                  areaH <= kMaxPatternAreaSide && areaW >= p->Width + 2 * kPatternMargin &&
                  areaH >= p->Height + 2 * kPatternMargin,
              "the Area a pattern opens in");
    }
    const std::int64_t documentCells =
        grid ? std::int64_t{p->GridWidth} * p->GridHeight : std::int64_t{p->Width} * p->Height;
    if (documentCells > kMaxDocumentCells) return 0;
    const std::optional<TArea> area =
        AreaOfPattern(*p, TArea{}.Model, &error, std::pair{p->Width, p->Height});
    Check(area.has_value(), "a pattern read makes no document");
    Check(area->cells.ColCount() == area->ColCount && area->cells.RowCount() == area->RowCount,
          "the Area's cells are not of its size");
    Check(area->Number == living && CountAnimals(area->cells) == living, "the document's Number");
    TArea stepped = *area;
    ComputeNextGeneration(stepped, true);
    Check(stepped.Number == CountAnimals(stepped.cells), "Number after a step");
    const TPattern again = PatternOfArea(*area);
    Check(LivingCells(again.Alive) == living, "the document's pattern has another population");
    // The document's pattern opens as the same cells in their places.
    const std::optional<TArea> reopened = AreaOfPattern(again, TArea{}.Model, &error);
    Check(reopened && reopened->ColCount == area->ColCount &&
              reopened->RowCount == area->RowCount && reopened->cells == area->cells,
          "the document's pattern reopens as other cells");
    return 0;
}

}  // namespace vorb::fuzz

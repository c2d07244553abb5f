// SPDX-License-Identifier: MIT
// The pattern files of the Life community, free of Qt: RLE, plaintext
// (.cells) and Life 1.05 / 1.06. A pattern is the living cells of its
// bounding box; ages are not part of these formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Area.h"

namespace vorb::pattern {

enum class TFormat { Rle, Plaintext, Life105, Life106 };

struct TPattern {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Width x Height, column by column like the Area's cells: 1 alive, 0 empty.
    std::vector<std::uint8_t> Alive;
    // The file's rule in the canonical B/S form ("23/3" and "Life" are
    // "B3/S23"), empty when the file names none: a pattern without a rule is
    // a Conway Life pattern.
    std::string Rule;
    // The Area model a bounded-grid suffix names, where one matches: ":T w,h"
    // (a torus) is amClosed, ":P w,h" (a bounded plane) amIsland.
    std::optional<TAreaModel> Model;
    // That grid's size, 0 x 0 without one.
    std::int32_t GridWidth = 0;
    std::int32_t GridHeight = 0;
    // Where an RLE file's "#CXRLE Pos=x,y" line puts the box's top left
    // corner, in the coordinates of a bounded grid centred on (0, 0). RLE
    // writes it back.
    std::optional<std::pair<std::int64_t, std::int64_t>> Position;
    // The comment lines by kind, each one per line joined by "\n", UTF-8:
    // the name (RLE "#N", plaintext "!Name:", Life 1.05/1.06 "#D Name:"), the
    // author ("#O", "!Author:", "#D Author:") and the other comments ("#C",
    // "!", "#D").
    std::string Name;
    std::string Author;
    std::string Description;

    bool IsAlive(int c, int r) const {
        return Alive[static_cast<std::size_t>(c) * Height + r] != 0;
    }
};

// The least room a pattern without a grid of its own has free on each side
// of the Area it opens in; PatternAreaSize (PatternDocument.h) gives more
// wherever the largest Area allows.
inline constexpr std::int32_t kPatternMargin = 8;
// The largest Area a pattern makes: far below what the view can lay out
// (TFMain's kMaxLayoutSide), and 64 Mi cells at most, so no file can ask for
// more than a few hundred MiB of cells, view and step bookkeeping.
inline constexpr std::int32_t kMaxPatternAreaSide = 32768;
inline constexpr std::int64_t kMaxPatternAreaCells = std::int64_t{64} << 20;
// The largest pattern side a reader accepts: the pattern with its margins
// still fits kMaxPatternAreaSide. A bounded grid may be up to
// kMaxPatternAreaSide itself.
inline constexpr std::int32_t kMaxPatternSide = kMaxPatternAreaSide - 2 * kPatternMargin;
// The largest pattern file read.
inline constexpr std::size_t kMaxPatternFileBytes = std::size_t{128} << 20;

// A file's format by its name is FileFormats.h's. Life 1.05 and 1.06 share
// .lif/.life and are told apart by their first line.
// The format text looks like, from its first lines; nothing when none fits.
std::optional<TFormat> SniffFormat(std::string_view text);
// Text of another program (the clipboard's) that is a pattern rather than
// words: it carries a header or a format's mark (an RLE's "x = .., y = .."
// line, "#Life 1.05" or "1.06", a plaintext "!Name:"), or it is plaintext rows
// of ".", "O" and "*" alone with a living cell, so that "boo!" is none.
bool LooksLikePatternText(std::string_view text);

// Why a text was not taken as a pattern: the kind, with the values it names
// (a header key, sizes, a rule) as the text has them.
enum class TRefusalKind : std::uint8_t {
    HeaderNotNumber,   // the header key
    HeaderOutOfRange,  // the header key
    NegativeSize,      // the header key
    PositionNotNumber,
    PositionOutOfRange,
    GridTooLarge,  // the grid's width and height
    MalformedHeader,
    NoSize,
    NoPattern,
    RunTooLarge,
    ZeroRun,
    UnexpectedCharacter,
    TooLarge,
    NoEnd,
    BinaryData,
    UnknownFormat,
    OutsideGrid,
    TooLargeBox,  // the box's width and height
    OutOfMemory,
    NotLifeLike,      // the rule
    FileTooLarge,     // the largest file read, in MiB
    GridUnsupported,  // the grid suffix after its ":"
    OtherStates,      // the letters of the first such cell
};
inline constexpr int kRefusalKinds = static_cast<int>(TRefusalKind::OtherStates) + 1;

// The words of a refusal, its values filled in, are the language tables'
// (lang::PatternRefusalText).
struct TRefusal {
    TRefusalKind Kind = TRefusalKind::NoPattern;
    std::string Value1;
    std::string Value2;
};

// Reads text of any of the formats (sniffed). Nothing, with the reason in
// *refusal where given, for text that is not a pattern or is too large: a
// pattern whose box with its margins (or whose bounded grid) passes
// kMaxPatternAreaSide or kMaxPatternAreaCells. Nothing is allocated before
// the size is known to be within those bounds. What the program cannot run
// is refused too: a rule that is not Life-like, a bounded grid other than a
// torus or a plane bounded both ways, cells of more than two states. An RLE
// body after a header may end without its "!", as other Life programs take
// it; a bare body needs the "!" to be told from words.
std::optional<TPattern> ReadPattern(std::string_view text, TRefusal* refusal = nullptr);

// The pattern as a file of the format (Life 1.05 is written as 1.06). RLE
// lines are at most 70 characters; the rule is written when not empty, in
// the canonical form, and the position when there is one.
std::string WritePattern(const TPattern& pattern, TFormat format);
// The same for a file, only where ReadPattern takes it back: nothing, with
// the reason, for a rule that is not Life-like, a box or grid past the
// readers' bounds or a text past kMaxPatternFileBytes (found before more
// than that is held).
std::optional<std::string> WriteReadablePattern(const TPattern& pattern, TFormat format,
                                                TRefusal* refusal = nullptr);

// The living cells (State 3 and more) of the Area's rectangle from (left, top)
// on, width x height, trimmed to their bounding box; Rule and comments empty.
// *corner, where given, is where the box's top left cell lies in the Area.
TPattern PatternOfCells(const TAnimals& cells, int left, int top, int width, int height,
                        std::pair<int, int>* corner = nullptr);

// The name, author and comments as one text, the kinds' lines in that order
// joined by "\n": what a document without comment kinds (a .vorb
// Description) holds of them.
std::string CommentText(const TPattern& pattern);

}  // namespace vorb::pattern

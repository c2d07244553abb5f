// SPDX-License-Identifier: MIT
#include "PatternFormats.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <utility>

#include "AsciiCase.h"

namespace vorb::pattern {

namespace {

// Coordinates and counts beyond this are refused while reading, so sums of a
// few of them never overflow 64 bits.
constexpr std::int64_t kMaxCoordinate = std::int64_t{1} << 40;
// Applies to the tokens of the body, without the line end; the comment and header lines of
// WriteRle are not wrapped.
constexpr std::size_t kMaxRleLine = 70;

// Throws a TRefusal by value. It is no std::exception, so a handler for that type does not stop
// it. Being [[noreturn]], a call also ends the path for the compiler where a value would otherwise
// have to follow.
[[noreturn]] void Refuse(TRefusalKind kind, std::string value1 = {}, std::string value2 = {}) {
    throw TRefusal{kind, std::move(value1), std::move(value2)};
}

// A fixed ASCII set, so the answer depends neither on the locale nor on the sign of char, as
// std::isspace would.
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}

// The result is a view into the same characters, not a copy. ScanRle depends on that when it
// computes the body's length from a trimmed line's data().
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiLower(s[i]) != AsciiLower(prefix[i])) return false;
    }
    return true;
}

// Lines ended by "\n", "\r\n" or a lone "\r" (old Mac files).
class TLines {
public:
    explicit TLines(std::string_view text) : m_rest(text) {}
    // The text after the last line end is a line too, even when empty: "a\n" gives "a" and then
    // "", and empty text gives one empty line. Callers have to cope with that extra line.
    bool Next(std::string_view& line) {
        if (m_done) return false;
        const std::size_t end = m_rest.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line = m_rest;
            m_done = true;
        } else {
            line = m_rest.substr(0, end);
            // "\r\n" must be taken as one end. Counted as two, it would put an empty line between
            // any two rows, which plaintext and Life 1.05 read as an empty row.
            const bool crlf =
                m_rest[end] == '\r' && end + 1 < m_rest.size() && m_rest[end + 1] == '\n';
            m_rest.remove_prefix(end + (crlf ? 2 : 1));
        }
        return true;
    }
    // What follows the last line given.
    std::string_view Rest() const { return m_done ? std::string_view{} : m_rest; }

private:
    std::string_view m_rest;
    // Needed because m_rest still holds the last line once it has been given; without it Next
    // would give that line again without end.
    bool m_done = false;
};

// A whole decimal integer, optionally signed; refused beyond kMaxCoordinate.
// key names the header's value; without one it is a cell's or block's position.
std::int64_t ParseInteger(std::string_view s, const std::string& key = {}) {
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() ||
        !std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        if (key.empty()) Refuse(TRefusalKind::PositionNotNumber);
        Refuse(TRefusalKind::HeaderNotNumber, key);
    }
    std::int64_t value = 0;
    for (const char ch : s) {
        value = value * 10 + (ch - '0');
        if (value > kMaxCoordinate) {
            if (key.empty()) Refuse(TRefusalKind::PositionOutOfRange);
            Refuse(TRefusalKind::HeaderOutOfRange, key);
        }
    }
    return negative ? -value : value;
}

// What a reader learns besides the cells.
struct TMeta {
    TPattern Found;  // the rule, grid, position and comments; no cells yet
    // RLE and plaintext place the pattern from (0, 0) and state (or show) a
    // box of their own; the Life 1.05/1.06 box is that of the living cells.
    bool FromOrigin = false;
    // For RLE the size the header states, 0 without a header; for plaintext the longest line and
    // the last row that is not empty. Read enlarges it where the cells reach further.
    std::int64_t BoxWidth = 0;
    std::int64_t BoxHeight = 0;
};

void AddLine(std::string& to, std::string_view line) {
    if (!to.empty()) to += '\n';
    to.append(Trim(line));
}

void AddDescriptionLine(TMeta& meta, std::string_view line) {
    AddLine(meta.Found.Description, line);
}

// A comment line of the formats without name and author lines of their own
// (plaintext "!", Life 1.05/1.06 "#D"): "Name: ..." and "Author: ..." are
// those, as the Life community writes them.
constexpr std::string_view kNamePrefix = "Name:";
constexpr std::string_view kAuthorPrefix = "Author:";

void AddPrefixedCommentLine(TMeta& meta, std::string_view line) {
    const std::string_view t = Trim(line);
    if (t.starts_with(kNamePrefix)) {
        AddLine(meta.Found.Name, t.substr(kNamePrefix.size()));
    } else if (t.starts_with(kAuthorPrefix)) {
        AddLine(meta.Found.Author, t.substr(kAuthorPrefix.size()));
    } else {
        AddDescriptionLine(meta, line);
    }
}

// The rule a file names, kept in the canonical form; a rule the program
// cannot run refuses the file before its cells are read.
void SetRule(TMeta& meta, std::string_view text) {
    text = Trim(text);
    if (text.empty()) {
        meta.Found.Rule.clear();
        return;
    }
    const std::optional<TRule> rule = ParseRule(text);
    if (!rule) Refuse(TRefusalKind::NotLifeLike, std::string(text));
    meta.Found.Rule = RuleText(*rule);
}

// Whether a box fits what the file's grid, or else the largest Area, holds.
void CheckBox(const TMeta& meta, std::int64_t width, std::int64_t height) {
    if (meta.Found.GridWidth > 0) {
        if (width > meta.Found.GridWidth || height > meta.Found.GridHeight)
            Refuse(TRefusalKind::OutsideGrid);
    } else if (width > kMaxPatternSide || height > kMaxPatternSide ||
               (width + 2 * kPatternMargin) * (height + 2 * kPatternMargin) >
                   kMaxPatternAreaCells) {
        Refuse(TRefusalKind::TooLargeBox, std::to_string(width), std::to_string(height));
    }
}

// The living cells' extent, as horizontal runs arrive.
struct TExtent {
    // The opposite limits make the first run set all four values. They mean nothing while Any is
    // false, so test that first.
    std::int64_t MinX = std::numeric_limits<std::int64_t>::max();
    std::int64_t MinY = std::numeric_limits<std::int64_t>::max();
    std::int64_t EndX = std::numeric_limits<std::int64_t>::min();
    std::int64_t EndY = std::numeric_limits<std::int64_t>::min();
    bool Any = false;
    // The ends are exclusive: a run at x = 2, y = 1 of length 3 gives MinX 2, EndX 5, MinY 1 and
    // EndY 2, and the width is EndX - MinX.
    void operator()(std::int64_t x, std::int64_t y, std::int64_t length) {
        Any = true;
        MinX = std::min(MinX, x);
        MinY = std::min(MinY, y);
        EndX = std::max(EndX, x + length);
        EndY = std::max(EndY, y + 1);
    }
};

// Writes the runs into a pattern whose box starts at (left, top).
struct TFill {
    TPattern& Pattern;
    std::int64_t Left;
    std::int64_t Top;
    // There is no bounds check here: the box must come from a TExtent pass over the same text.
    // Cells lie column by column, so a horizontal run steps by the height. With Left -1, Top 0 and
    // Height 3, a run at (0, 2) of length 2 sets the indices 5 and 8. Setting a cell twice does no
    // harm, so overlapping blocks and repeated cells need no care.
    void operator()(std::int64_t x, std::int64_t y, std::int64_t length) {
        const auto r = static_cast<std::size_t>(y - Top);
        const auto h = static_cast<std::size_t>(Pattern.Height);
        for (std::int64_t i = 0; i < length; ++i)
            Pattern.Alive[static_cast<std::size_t>(x - Left + i) * h + r] = 1;
    }
};

// ---- RLE ----

// "T w,h" or "P w,h": the one bounded grid each model matches. "T0,0" and
// "P0,0" are the unbounded plane of a pattern without a grid. Twisted and
// shifted tori, Klein bottles, cross-surfaces, spheres and grids infinite in
// one direction match no model: the file is refused rather than run on
// another grid.
void ParseGridSuffix(std::string_view suffix, TMeta& meta) {
    suffix = Trim(suffix);
    if (suffix.empty()) return;
    // A line of text is named by its start.
    auto shown = [](std::string_view s) {
        return s.size() <= 20 ? std::string(s) : std::string(s.substr(0, 20)) + "...";
    };
    const std::string_view whole = suffix;
    const auto unsupported = [&] { Refuse(TRefusalKind::GridUnsupported, shown(whole)); };
    const char kind = AsciiUpper(suffix.front());
    if (kind != 'T' && kind != 'P') unsupported();
    suffix.remove_prefix(1);
    const std::size_t comma = suffix.find(',');
    if (comma == std::string_view::npos) unsupported();
    const std::string_view ws = Trim(suffix.substr(0, comma));
    const std::string_view hs = Trim(suffix.substr(comma + 1));
    auto plain = [](std::string_view s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    if (!plain(ws) || !plain(hs)) unsupported();
    // Any count of digits is a size; past twelve (leading zeros aside) it
    // is past every bound, read or not.
    auto size = [](std::string_view s) {
        s.remove_prefix(std::min(s.find_first_not_of('0'), s.size()));
        if (s.size() > 12) return std::numeric_limits<std::int64_t>::max();
        std::int64_t value = 0;
        std::from_chars(s.data(), s.data() + s.size(), value);
        return value;
    };
    const std::int64_t w = size(ws), h = size(hs);
    if (w == 0 && h == 0) return;
    if (w == 0 || h == 0) unsupported();  // a tube, unbounded in one direction
    if (w > kMaxPatternAreaSide || h > kMaxPatternAreaSide || w * h > kMaxPatternAreaCells)
        Refuse(TRefusalKind::GridTooLarge, shown(ws), shown(hs));
    meta.Found.Model = kind == 'T' ? amClosed : amIsland;
    meta.Found.GridWidth = static_cast<std::int32_t>(w);
    meta.Found.GridHeight = static_cast<std::int32_t>(h);
}

void ParseRuleValue(std::string_view value, TMeta& meta) {
    value = Trim(value);
    const std::size_t colon = value.find(':');
    SetRule(meta, value.substr(0, colon));
    if (colon != std::string_view::npos) ParseGridSuffix(value.substr(colon + 1), meta);
}

// "#CXRLE Pos=-1,-34 Gen=0": where the box lies; other keys are skipped, and
// so is a position that does not read.
void ParseXrle(std::string_view line, TMeta& meta) {
    const std::size_t at = line.find("Pos=");
    if (at == std::string_view::npos) return;
    std::string_view rest = line.substr(at + 4);
    // Cut at the first blank, so that a following "Gen=" does not become part of y.
    rest = rest.substr(0, rest.find_first_of(" \t"));
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return;
    try {
        // Both numbers are parsed before the assignment, so when either throws, Position stays as
        // it was.
        meta.Found.Position = {ParseInteger(rest.substr(0, comma)),
                               ParseInteger(rest.substr(comma + 1))};
    } catch (const TRefusal&) {
    }
}

// "x = 3, y = 3, rule = B3/S23:T10,10"; keys other than these are skipped.
void ParseRleHeader(std::string_view line, TMeta& meta) {
    bool haveX = false, haveY = false;
    std::string_view rest = line;
    while (!(rest = Trim(rest)).empty()) {
        std::size_t k = 0;
        while (k < rest.size() && IsAsciiLetter(rest[k])) ++k;
        std::string key(rest.substr(0, k));
        for (char& ch : key) ch = AsciiLower(ch);
        rest = Trim(rest.substr(k));
        if (key.empty() || rest.empty() || rest.front() != '=')
            Refuse(TRefusalKind::MalformedHeader);
        rest.remove_prefix(1);
        if (key == "rule") {
            // The rule runs to the line's end: a grid suffix holds a comma.
            ParseRuleValue(rest, meta);
            break;
        }
        const std::size_t comma = rest.find(',');
        const std::string_view value = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (key == "x" || key == "y") {
            const std::int64_t n = ParseInteger(value, key);
            if (n < 0) Refuse(TRefusalKind::NegativeSize, key);
            (key == "x" ? meta.BoxWidth : meta.BoxHeight) = n;
            (key == "x" ? haveX : haveY) = true;
        }
    }
    if (!haveX || !haveY) Refuse(TRefusalKind::NoSize);
}

template <class Sink>
void ScanRle(std::string_view text, TMeta& meta, Sink& sink) {
    meta = TMeta{};
    meta.FromOrigin = true;
    TLines lines(text);
    std::string_view line;
    std::string_view body;
    bool inBody = false;
    bool headed = false;
    while (lines.Next(line)) {
        const std::string_view t = Trim(line);
        if (t.empty()) continue;
        if (t.front() == '#') {
            const char tag = t.size() > 1 ? t[1] : ' ';
            if (t.starts_with("#CXRLE")) {
                ParseXrle(t.substr(6), meta);
            } else if (tag == 'N') {
                AddLine(meta.Found.Name, t.substr(2));
            } else if (tag == 'O') {
                AddLine(meta.Found.Author, t.substr(2));
            } else if (tag == 'C' || tag == 'c') {
                AddDescriptionLine(meta, t.substr(2));
            } else if (tag == 'r') {
                ParseRuleValue(t.substr(2), meta);
            }
            continue;
        }
        if ((t.front() == 'x' || t.front() == 'X') && Trim(t.substr(1)).starts_with('=')) {
            ParseRleHeader(t, meta);
            // A header that states more than can open refuses the file before
            // its body is read, with the sizes it states.
            CheckBox(meta, meta.BoxWidth, meta.BoxHeight);
            headed = true;
            body = lines.Rest();
        } else {
            // No header: the body starts here.
            body = std::string_view(t.data(),
                                    static_cast<std::size_t>(text.data() + text.size() - t.data()));
        }
        inBody = true;
        break;
    }
    if (!inBody) Refuse(TRefusalKind::NoPattern);

    std::int64_t x = 0, y = 0, count = 0;
    bool haveCount = false;
    bool lineStart = true;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char ch = body[i];
        if (ch == '\n' || ch == '\r') {
            lineStart = true;
            continue;
        }
        if (IsBlank(ch)) continue;
        if (lineStart && ch == '#' && !haveCount) {
            // A comment line inside the body.
            const std::size_t end = body.find_first_of("\r\n", i);
            if (end == std::string_view::npos) break;
            i = end - 1;
            continue;
        }
        lineStart = false;
        if (ch >= '0' && ch <= '9') {
            count = count * 10 + (ch - '0');
            if (count > kMaxCoordinate) Refuse(TRefusalKind::RunTooLarge);
            haveCount = true;
            continue;
        }
        const std::int64_t n = haveCount ? count : 1;
        if (haveCount && n == 0 && ch != '!') Refuse(TRefusalKind::ZeroRun);
        count = 0;
        haveCount = false;
        if (ch == '!') return;
        const char next = i + 1 < body.size() ? body[i + 1] : ' ';
        if (ch == '$') {
            x = 0;
            y += n;
        } else if (ch == 'b' || ch == '.') {
            x += n;
        } else if ((ch >= 'B' && ch <= 'X') ||
                   (ch >= 'p' && ch <= 'y' && next >= 'A' && next <= 'X')) {
            // Multi-state RLE: "A" is state 1, the living cell of a two-state
            // rule; "B".."X" and "pA".."yO" are the states no Life-like rule has.
            Refuse(TRefusalKind::OtherStates,
                   ch <= 'X' ? std::string(1, ch) : std::string{ch, next});
        } else if (ch == 'o' || ch == 'A' || (ch >= 'a' && ch <= 'z')) {
            // "o" is the usual living cell; as in older Life programs, any other
            // small letter but "b" is one too.
            sink(x, y, n);
            x += n;
        } else {
            Refuse(TRefusalKind::UnexpectedCharacter);
        }
        // Bounded as it goes, so no count can carry the position far.
        if (x > kMaxPatternAreaSide || y > kMaxPatternAreaSide) Refuse(TRefusalKind::TooLarge);
    }
    // After a header the text may end without "!": the pattern so far, as
    // other Life programs read it. A bare body is known by its "!" alone.
    if (!headed) Refuse(TRefusalKind::NoEnd);
}

// ---- Plaintext ----

template <class Sink>
void ScanPlaintext(std::string_view text, TMeta& meta, Sink& sink) {
    meta = TMeta{};
    meta.FromOrigin = true;
    TLines lines(text);
    std::string_view line;
    std::int64_t y = 0, rows = 0;
    bool started = false;
    bool commented = false;
    while (lines.Next(line)) {
        if (!line.empty() && line.front() == '!') {
            AddPrefixedCommentLine(meta, line.substr(1));
            commented = true;
            continue;
        }
        while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
        if (line.empty() && !started) continue;
        started = true;
        std::int64_t runStart = -1;
        for (std::size_t x = 0; x <= line.size(); ++x) {
            const char ch = x < line.size() ? line[x] : '.';
            const bool alive = ch == 'O' || ch == 'o' || ch == '*';
            if (!alive && ch != '.') Refuse(TRefusalKind::UnexpectedCharacter);
            if (alive && runStart < 0) runStart = static_cast<std::int64_t>(x);
            if (!alive && runStart >= 0) {
                sink(runStart, y, static_cast<std::int64_t>(x) - runStart);
                runStart = -1;
            }
        }
        meta.BoxWidth = std::max(meta.BoxWidth, static_cast<std::int64_t>(line.size()));
        ++y;
        if (!line.empty()) rows = y;  // trailing empty lines are no rows
    }
    meta.BoxHeight = rows;
    // Comments alone are an empty pattern.
    if (!started && !commented) Refuse(TRefusalKind::NoPattern);
}

// ---- Life 1.05 and 1.06 ----

template <class Sink>
void ScanLife105(std::string_view text, TMeta& meta, Sink& sink) {
    meta = TMeta{};
    TLines lines(text);
    std::string_view line;
    lines.Next(line);  // "#Life 1.05"
    std::int64_t left = 0, y = 0;
    while (lines.Next(line)) {
        // An empty line is an empty row, as "." is.
        line = Trim(line);
        if (!line.empty() && line.front() == '#') {
            const char tag = line.size() > 1 ? line[1] : ' ';
            if (tag == 'D' || tag == 'C') {
                AddPrefixedCommentLine(meta, line.substr(2));
            } else if (tag == 'N') {
                SetRule(meta, "B3/S23");
            } else if (tag == 'R') {
                SetRule(meta, line.substr(2));
            } else if (tag == 'P') {
                // A bare "#P" places the block at the origin.
                const std::string_view rest = Trim(line.substr(2));
                std::size_t gap = 0;
                while (gap < rest.size() && !IsBlank(rest[gap])) ++gap;
                left = rest.empty() ? 0 : ParseInteger(rest.substr(0, gap));
                y = rest.empty() ? 0 : ParseInteger(rest.substr(gap));
            }
            continue;
        }
        std::int64_t runStart = -1;
        for (std::size_t x = 0; x <= line.size(); ++x) {
            const char ch = x < line.size() ? line[x] : '.';
            const bool alive = ch == '*' || ch == 'O' || ch == 'o';
            if (!alive && ch != '.') Refuse(TRefusalKind::UnexpectedCharacter);
            if (alive && runStart < 0) runStart = static_cast<std::int64_t>(x);
            if (!alive && runStart >= 0) {
                sink(left + runStart, y, static_cast<std::int64_t>(x) - runStart);
                runStart = -1;
            }
        }
        if (++y > kMaxCoordinate) Refuse(TRefusalKind::TooLarge);
    }
}

template <class Sink>
void ScanLife106(std::string_view text, TMeta& meta, Sink& sink) {
    meta = TMeta{};
    TLines lines(text);
    std::string_view line;
    lines.Next(line);  // "#Life 1.06"
    while (lines.Next(line)) {
        line = Trim(line);
        if (line.empty()) continue;
        if (line.front() == '#') {
            if (line.size() > 1 && (line[1] == 'D' || line[1] == 'C'))
                AddPrefixedCommentLine(meta, line.substr(2));
            continue;
        }
        std::size_t gap = 0;
        while (gap < line.size() && !IsBlank(line[gap])) ++gap;
        const std::int64_t x = ParseInteger(line.substr(0, gap));
        const std::int64_t y = ParseInteger(line.substr(gap));
        sink(x, y, 1);
    }
}

template <class Sink>
void Scan(TFormat format, std::string_view text, TMeta& meta, Sink& sink) {
    switch (format) {
        case TFormat::Rle:
            return ScanRle(text, meta, sink);
        case TFormat::Plaintext:
            return ScanPlaintext(text, meta, sink);
        case TFormat::Life105:
            return ScanLife105(text, meta, sink);
        case TFormat::Life106:
            return ScanLife106(text, meta, sink);
    }
}

// SniffFormat is also called on raw text, so it strips the mark itself; on text already stripped
// by Read that changes nothing.
std::string_view WithoutBom(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

TPattern Read(std::string_view text) {
    text = WithoutBom(text);
    if (text.find('\0') != std::string_view::npos) Refuse(TRefusalKind::BinaryData);
    const std::optional<TFormat> format = SniffFormat(text);
    if (!format) Refuse(TRefusalKind::UnknownFormat);

    // First pass: the size, so that nothing is allocated before it is known
    // to be within bounds; second pass: the cells.
    TMeta meta;
    TExtent extent;
    Scan(*format, text, meta, extent);
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    if (meta.FromOrigin) {
        width = std::max(meta.BoxWidth, extent.Any ? extent.EndX : 0);
        height = std::max(meta.BoxHeight, extent.Any ? extent.EndY : 0);
    } else if (extent.Any) {
        left = extent.MinX;
        top = extent.MinY;
        width = extent.EndX - extent.MinX;
        height = extent.EndY - extent.MinY;
    }
    CheckBox(meta, width, height);

    TPattern pattern;
    pattern.Width = static_cast<std::int32_t>(width);
    pattern.Height = static_cast<std::int32_t>(height);
    pattern.Alive.assign(static_cast<std::size_t>(width * height), 0);
    TFill fill{pattern, left, top};
    Scan(*format, text, meta, fill);
    TPattern found = std::move(meta.Found);
    found.Width = pattern.Width;
    found.Height = pattern.Height;
    found.Alive = std::move(pattern.Alive);
    return found;
}

// ---- Writing ----

// A file's text that stops growing past a bound: a writer asked for more than
// its reader takes is refused before it has cost that much memory.
class TOut {
public:
    explicit TOut(std::size_t limit) : m_limit(limit) {}
    TOut& operator+=(std::string_view text) {
        if (text.size() > m_limit - m_text.size()) throw TOverLimit{};
        m_text += text;
        return *this;
    }
    TOut& operator+=(char ch) { return *this += std::string_view(&ch, 1); }
    bool empty() const { return m_text.empty(); }
    std::string Take() { return std::move(m_text); }
    struct TOverLimit {};

private:
    std::size_t m_limit;
    std::string m_text;
};

template <class F>
void ForEachDescriptionLine(const std::string& description, F&& f) {
    // TLines gives one empty line for empty text, which would turn into an empty comment line in
    // the file.
    if (description.empty()) return;
    // Split where the readers end a line, so that no carriage return inside
    // a comment starts a line of pattern text.
    TLines lines(description);
    std::string_view line;
    while (lines.Next(line)) f(line);
}

// The comment lines in the order the readers take them back: the name, the
// author, the rest; each line after its kind's lead, whose trailing blank an
// empty line goes without.
template <class Out>
void WriteComments(Out& out, const TPattern& p, std::string_view name, std::string_view author,
                   std::string_view other) {
    const auto write = [&](const std::string& text, std::string_view lead) {
        ForEachDescriptionLine(text, [&](std::string_view line) {
            out += line.empty() ? Trim(lead) : lead;
            out += line;
            out += '\n';
        });
    };
    write(p.Name, name);
    write(p.Author, author);
    write(p.Description, other);
}

// The rule as the readers give it back: canonical where it reads.
std::string WrittenRule(const std::string& rule) {
    const std::optional<TRule> parsed = ParseRule(rule);
    return parsed ? RuleText(*parsed) : rule;
}

// Whether RLE writes the pattern's grid; the other formats hold none.
bool WritesGrid(const TPattern& p, TFormat format) {
    return format == TFormat::Rle && p.Model && p.GridWidth > 0 && p.GridHeight > 0 &&
           (*p.Model == amClosed || *p.Model == amIsland);
}

class TRleBody {
public:
    explicit TRleBody(TOut& out) : m_out(out) {}
    void Token(std::int64_t count, char tag) {
        std::string token = count > 1 ? std::to_string(count) : std::string();
        token += tag;
        if (m_lineLength + token.size() > kMaxRleLine) {
            m_out += '\n';
            m_lineLength = 0;
        }
        m_out += token;
        m_lineLength += token.size();
    }

private:
    TOut& m_out;
    std::size_t m_lineLength = 0;
};

std::string WriteRle(const TPattern& p, std::size_t limit) {
    TOut out(limit);
    WriteComments(out, p, "#N ", "#O ", "#C ");
    if (p.Position) {
        out += "#CXRLE Pos=" + std::to_string(p.Position->first) + "," +
               std::to_string(p.Position->second) + "\n";
    }
    out += "x = " + std::to_string(p.Width) + ", y = " + std::to_string(p.Height);
    const bool grid = WritesGrid(p, TFormat::Rle);
    if (!p.Rule.empty() || grid) {
        // A grid needs a rule to hang on; without one it is the default's.
        // A suffix in the rule text is not the rule's: the grid is written below.
        const std::string rule = WrittenRule(p.Rule.substr(0, p.Rule.find(':')));
        out += ", rule = " + (rule.empty() ? std::string("B3/S23") : rule);
        if (grid) {
            out += *p.Model == amClosed ? ":T" : ":P";
            out += std::to_string(p.GridWidth) + "," + std::to_string(p.GridHeight);
        }
    }
    out += '\n';
    TRleBody body(out);
    std::int64_t rowEnds = 0;
    for (int r = 0; r < p.Height; ++r) {
        int c = 0;
        while (c < p.Width) {
            const bool alive = p.IsAlive(c, r);
            int end = c + 1;
            while (end < p.Width && p.IsAlive(end, r) == alive) ++end;
            if (alive) {
                if (rowEnds > 0) body.Token(rowEnds, '$');
                rowEnds = 0;
                body.Token(end - c, 'o');
            } else if (end < p.Width) {  // a dead run only before a living one
                if (rowEnds > 0) body.Token(rowEnds, '$');
                rowEnds = 0;
                body.Token(end - c, 'b');
            }
            c = end;
        }
        ++rowEnds;
    }
    body.Token(1, '!');
    out += '\n';
    return out.Take();
}

std::string WritePlaintext(const TPattern& p, std::size_t limit) {
    TOut out(limit);
    WriteComments(out, p, "!Name: ", "!Author: ", "!");
    for (int r = 0; r < p.Height && p.Width > 0; ++r) {
        for (int c = 0; c < p.Width; ++c) out += p.IsAlive(c, r) ? 'O' : '.';
        out += '\n';
    }
    // Without rows or comments the text would be no pattern at all.
    if (out.empty()) out += "!\n";
    return out.Take();
}

std::string WriteLife106(const TPattern& p, std::size_t limit) {
    TOut out(limit);
    out += "#Life 1.06\n";
    WriteComments(out, p, "#D Name: ", "#D Author: ", "#D ");
    for (int r = 0; r < p.Height; ++r) {
        for (int c = 0; c < p.Width; ++c) {
            if (p.IsAlive(c, r)) out += std::to_string(c) + ' ' + std::to_string(r) + '\n';
        }
    }
    return out.Take();
}

std::string WriteFormat(const TPattern& pattern, TFormat format, std::size_t limit) {
    switch (format) {
        case TFormat::Rle:
            return WriteRle(pattern, limit);
        case TFormat::Plaintext:
            return WritePlaintext(pattern, limit);
        case TFormat::Life105:
        case TFormat::Life106:
            return WriteLife106(pattern, limit);
    }
    return {};
}

}  // namespace

std::optional<TFormat> SniffFormat(std::string_view text) {
    text = WithoutBom(text);
    TLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::string_view t = Trim(line);
        if (t.empty()) continue;
        if (StartsWithNoCase(t, "#Life 1.05")) return TFormat::Life105;
        if (StartsWithNoCase(t, "#Life 1.06")) return TFormat::Life106;
        if (t.front() == '!') return TFormat::Plaintext;
        if (t.front() == '#') return TFormat::Rle;
        if ((t.front() == 'x' || t.front() == 'X') && Trim(t.substr(1)).starts_with('='))
            return TFormat::Rle;
        if (std::all_of(t.begin(), t.end(),
                        [](char ch) { return ch == '.' || ch == 'O' || ch == '*'; }))
            return TFormat::Plaintext;
        // A bare RLE body: runs, row ends and its closing "!".
        if (std::all_of(t.begin(), t.end(), [](char ch) {
                return (IsAsciiLetter(ch) || IsAsciiDigit(ch)) || ch == '$' || ch == '!' ||
                       ch == '.' || IsBlank(ch);
            }))
            return TFormat::Rle;
        return std::nullopt;
    }
    return std::nullopt;
}

bool LooksLikePatternText(std::string_view text) {
    const std::optional<TFormat> format = SniffFormat(text);
    if (!format) return false;
    if (format == TFormat::Life105 || format == TFormat::Life106) return true;
    TLines lines(WithoutBom(text));
    std::string_view line;
    if (format == TFormat::Rle) {
        // Its header, after any comment lines: "x = 3, y = 2".
        while (lines.Next(line)) {
            const std::string_view t = Trim(line);
            if (t.empty() || t.front() == '#') continue;
            if (t.front() != 'x' && t.front() != 'X') return false;
            const std::size_t comma = t.find(',');
            if (comma == std::string_view::npos) return false;
            std::string_view y = Trim(t.substr(comma + 1));
            return (y.starts_with('y') || y.starts_with('Y')) && Trim(y.substr(1)).starts_with('=');
        }
        return false;
    }
    // Plaintext: named by its "!Name:" line, or rows of cells and nothing
    // else, at least one of them living.
    bool living = false;
    while (lines.Next(line)) {
        const std::string_view t = Trim(line);
        if (t.starts_with("!Name:")) return true;
        if (t.empty() || t.front() == '!') continue;
        if (t.find_first_not_of(".O*") != std::string_view::npos) return false;
        living = living || t.find_first_of("O*") != std::string_view::npos;
    }
    return living;
}

std::optional<TPattern> ReadPattern(std::string_view text, TRefusal* refusal) {
    try {
        return Read(text);
    } catch (const TRefusal& refused) {
        // Written on failure alone; after a success *refusal still holds what the caller put
        // there.
        if (refusal) *refusal = refused;
    } catch (const std::bad_alloc&) {
        // The size limits still allow an array of 64 Mi cells, which the system may be unable to
        // provide.
        if (refusal) *refusal = {TRefusalKind::OutOfMemory, {}, {}};
    }
    return std::nullopt;
}

std::string WritePattern(const TPattern& pattern, TFormat format) {
    return WriteFormat(pattern, format, std::string::npos);
}

std::optional<std::string> WriteReadablePattern(const TPattern& pattern, TFormat format,
                                                TRefusal* refusal) {
    const auto refuse = [&](TRefusalKind kind, std::int64_t a, std::int64_t b) {
        if (refusal) *refusal = {kind, std::to_string(a), std::to_string(b)};
        return std::nullopt;
    };
    // Only formats that hold a rule are refused for one they would not read.
    const std::string rule = pattern.Rule.substr(0, pattern.Rule.find(':'));
    if (format == TFormat::Rle && !rule.empty() && !ParseRule(rule)) {
        if (refusal) *refusal = {TRefusalKind::NotLifeLike, rule, {}};
        return std::nullopt;
    }
    // The bounds the reader checks first, from the box or the grid it will find.
    const std::int64_t w = pattern.Width, h = pattern.Height;
    if (WritesGrid(pattern, format)) {
        const std::int64_t gw = pattern.GridWidth, gh = pattern.GridHeight;
        if (gw > kMaxPatternAreaSide || gh > kMaxPatternAreaSide || gw * gh > kMaxPatternAreaCells)
            return refuse(TRefusalKind::GridTooLarge, gw, gh);
    } else if (w > kMaxPatternSide || h > kMaxPatternSide ||
               (w + 2 * kPatternMargin) * (h + 2 * kPatternMargin) > kMaxPatternAreaCells) {
        return refuse(TRefusalKind::TooLargeBox, w, h);
    }
    try {
        return WriteFormat(pattern, format, kMaxPatternFileBytes);
    } catch (const TOut::TOverLimit&) {
        return refuse(TRefusalKind::FileTooLarge, std::int64_t(kMaxPatternFileBytes >> 20), 0);
    } catch (const std::bad_alloc&) {
        if (refusal) *refusal = {TRefusalKind::OutOfMemory, {}, {}};
    }
    return std::nullopt;
}

std::string CommentText(const TPattern& pattern) {
    std::string text;
    for (const std::string* part : {&pattern.Name, &pattern.Author, &pattern.Description}) {
        if (part->empty()) continue;
        if (!text.empty()) text += '\n';
        text += *part;
    }
    return text;
}

TPattern PatternOfCells(const TAnimals& cells, int left, int top, int width, int height,
                        std::pair<int, int>* corner) {
    const int c0 = std::max(left, 0);
    const int r0 = std::max(top, 0);
    const int c1 = std::min<std::int64_t>(std::int64_t{left} + width, cells.ColCount());
    const int r1 = std::min<std::int64_t>(std::int64_t{top} + height, cells.RowCount());
    int minC = c1, maxC = -1, minR = r1, maxR = -1;
    for (int c = c0; c < c1; ++c) {
        const std::uint8_t* state = cells.StateColumn(c);
        for (int r = r0; r < r1; ++r) {
            if (!IsAlive(state[r])) continue;
            minC = std::min(minC, c);
            maxC = std::max(maxC, c);
            minR = std::min(minR, r);
            maxR = std::max(maxR, r);
        }
    }
    TPattern p;
    if (maxC < 0) return p;
    if (corner) *corner = {minC, minR};
    p.Width = maxC - minC + 1;
    p.Height = maxR - minR + 1;
    p.Alive.assign(static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height), 0);
    for (int c = minC; c <= maxC; ++c) {
        const std::uint8_t* state = cells.StateColumn(c);
        for (int r = minR; r <= maxR; ++r)
            p.Alive[static_cast<std::size_t>(c - minC) * p.Height + (r - minR)] = IsAlive(state[r]);
    }
    return p;
}

}  // namespace vorb::pattern

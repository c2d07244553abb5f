// SPDX-License-Identifier: MIT
#include "ReadySet.h"

#include <cstddef>
#include <iterator>

namespace vorb {

namespace {

// The hidden picture: a birthday cake with its candles lit, on a stand on a
// laid table, and the artist's mark in the corner. Each symbol stands for one
// age code (kSymbols[i] for kCodes[i]), "." for an empty cell.
constexpr std::string_view kSymbols =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Entry i is the age code for kSymbols[i], so 'a' at index 0 gives 4 and '9' at index 61 gives
// 240. The order of the two tables must stay in step.
constexpr std::uint8_t kCodes[] = {
    4,   8,   12,  16,  20,  24,  26,  28,  32,  36,  40,  44,  48,  52,  56,  60,
    66,  70,  76,  80,  84,  86,  88,  90,  92,  94,  96,  100, 104, 110, 116, 118,
    120, 124, 130, 132, 133, 136, 141, 144, 146, 147, 150, 156, 158, 160, 164, 168,
    172, 174, 176, 180, 186, 190, 196, 200, 206, 214, 226, 230, 236, 240,
};
// The index found in kSymbols is used on kCodes without a bounds check, so a symbol added without
// its code has to stop the build here.
static_assert(std::size(kCodes) == kSymbols.size());

// Rows run from top to bottom, and each must hold exactly kHiddenSide characters, because the
// drawing loop indexes every column without looking at the row's length.
constexpr std::string_view kDrawing[kHiddenSide] = {
    "......a.a..aa.aa..aa..a.a.....", "......W.w..Y5.eD..0p..6.T.....",
    "......I.l..5Y.De..p0..B.i.....", "......W.w..Y5.eD..0p..6.T.....",
    "......I.l..5Y.De..p0..B.i.....", ".....PPPPPPPPPPPPPPPPPP.......",
    ".....33k33333x33333G333.......", "....4r4444c44444Q44444n4......",
    "....ZZZZAZZZZZhZZZZZqZZZ......", "....44H4444j44444t444b44......",
    ".....3333C33333o33d3333.......", ".............MMMMM............",
    ".............MMLMM............", ".............MMLMM............",
    "........JKKKKKKKKKKKKKJ.......", "SRRRRRRRRRRRRRRRRRRRRRRRRRRRRS",
    "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUU", "..1717171717E7171F1717171717..",
    "..717u717171717171717171v171..", "..1717171y1717171717z7171717..",
    "..717171717171ms717171717171..", "..1717f7171717171717171g1717..",
    "...2V..28...82..82...28..X8...", "....V....................X....",
    "....V....................X....", "....V....................X....",
    "....V....................X....", "....V....................X....",
    "....N....................O....", "999...........................",
};

THiddenPicture DrawHiddenPicture() {
    THiddenPicture picture{};
    for (int r = 0; r < kHiddenSide; ++r) {
        for (int c = 0; c < kHiddenSide; ++c) {
            // "." is not among the symbols, so find gives npos and the cell becomes csEmpty.
            // Another character missing from kSymbols would turn empty in the same way, without an
            // error.
            const std::size_t symbol = kSymbols.find(kDrawing[r][static_cast<std::size_t>(c)]);
            picture[r][c] = symbol == std::string_view::npos ? csEmpty : kCodes[symbol];
        }
    }
    return picture;
}

}  // namespace

const std::vector<TReadyPattern>& ReadySet() {
    // Built on the first call and kept for the rest of the run, so callers may hold the reference.
    // The order is part of the contract, and a pattern added here needs kReadySetCount changed by
    // hand. Width() looks only at the first row, so the rows of one pattern must be equally long.
    static const std::vector<TReadyPattern> set = {
        {"winking lights", {"000", "222", "000"}},
        {"block", {"22", "22"}},
        {"glider", {"020", "200", "222"}},
        {"pail", {"020", "202", "020"}},
        {"bot", {"020", "202", "022"}},
        {"ship", {"220", "202", "022"}},
        {"barge", {"0200", "2020", "0202", "0020"}},
        {"hive", {"0220", "2002", "0220", "0000"}},
        {"loaf", {"0220", "2002", "0202", "0020"}},
        {"pond", {"0220", "2002", "2002", "0220"}},
        {"snake", {"0000", "2022", "2202", "0000"}},
        {"watch", {"0200", "0022", "2200", "0020"}},
        {"toad", {"0000", "0222", "2220", "0000"}},
    };
    return set;
}

const THiddenPicture& HiddenPicture() {
    static const THiddenPicture picture = DrawHiddenPicture();
    return picture;
}

void StampHiddenPicture(TArea& area) {
    // Centres the picture: 100 columns give c0 = 35, while 20 columns give c0 = -5, so that
    // picture columns 5 to 24 land on Area columns 0 to 19.
    const int c0 = (area.ColCount - kHiddenSide) / 2;
    const int r0 = (area.RowCount - kHiddenSide) / 2;
    const THiddenPicture& picture = HiddenPicture();
    TAnimals& cells = area.cells;
    for (int r = 0; r < kHiddenSide; ++r) {
        for (int c = 0; c < kHiddenSide; ++c) {
            const int column = c0 + c;
            const int row = r0 + r;
            if (column < 0 || row < 0 || column >= cells.ColCount() || row >= cells.RowCount()) {
                continue;
            }
            cells.SetState(column, row, picture[r][c]);
        }
    }
}

}  // namespace vorb

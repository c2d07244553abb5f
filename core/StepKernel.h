// SPDX-License-Identifier: MIT
// Column kernels of the generation step, compiled once per instruction set and
// chosen at run time. Internal to the core; Generation.h is the public face.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorb::step {

// The rule as the kernels use it: per neighbour count n, all-ones masks when a
// living cell with n living neighbours survives, and when an empty one is born.
struct TLifeMasks {
    struct TSelect {
        std::uint64_t Survive;
        std::uint64_t Birth;
    };
    TSelect Select[9];
    bool Conway;  // birth with 3 and survival with 2 or 3
    bool ColorEach;
};

// One column of one generation. Bits* are the old generation's living bits of
// the columns left, here and right, by word of 64 rows (Left/Right null where
// the Area has no such column); Wake* their woken words (a mask by word, or for
// columns of more than 64 words any bit for all), Stale this column's stale
// words in the same form. The kernel writes the column's verdicts into Pending
// (aged for survivors while ColorEach is on), commits them into State, writes
// the new bits into BitsOut, and lists the rows to repaint, increasing, in
// PaintRows (room for Rows + 8): a row, or for a word of 64 rows with many to
// repaint kWordRows | the word's first row, its rows then being the set bits
// of PaintBits[word].
struct TColumnJob {
    const std::uint64_t* BitsL;
    const std::uint64_t* BitsC;
    const std::uint64_t* BitsR;
    std::uint64_t WakeL;
    std::uint64_t WakeC;
    std::uint64_t WakeR;
    std::uint64_t Stale;
    std::uint64_t* BitsOut;
    std::uint8_t* State;
    std::uint8_t* Pending;
    std::uint32_t* PaintRows;
    std::uint64_t* PaintBits;
    int Rows;
    int Words;
    bool WrapRows;
};

inline constexpr std::uint32_t kWordRows = 0x80000000u;

struct TColumnResult {
    int Painted;          // entries of PaintRows
    int Live;             // living cells after the commit
    std::uint64_t Woken;  // words whose living cells changed
    std::uint64_t Stale;  // words whose Pending differs from a quiet step's
};

using StepColumnFn = TColumnResult (*)(const TColumnJob& job, TLifeMasks rule);

struct TKernels {
    std::string_view Name;
    StepColumnFn LifeColumn;  // the Life-like family's
};

// A rule family's column kernel with its view of the rule, as a step runs it
// on every column it visits.
struct TColumnKernel {
    StepColumnFn Column;
    TLifeMasks Rule;
};

// The portable kernels (plain loops the compiler vectorises for the baseline ISA).
const TKernels& PortableKernels();
// The AVX2 build of the same loops; null where the target is not x86-64.
const TKernels* Avx2Kernels();

}  // namespace vorb::step

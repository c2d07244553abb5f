// Column kernels of the generation step, compiled once per instruction set and
// chosen at run time. Internal to the core; Generation.h is the public face.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorb::step {

// The rule as the kernels use it: bit n of Survive is set when a living cell
// with n living neighbours survives; Birth is the count that gives birth (none
// above 8 does).
struct TRule {
    std::uint16_t Survive;
    std::uint8_t Birth;
    bool ColorEach;
};

// One column of one generation. Bits* are the old generation's living bits of
// the columns left, here and right, by word of 64 rows (Left/Right null where
// the Area has no such column); Wake* the woken flags by word (null where the
// column has none woken). The kernel writes the column's verdicts into Pending
// (aged for survivors while ColorEach is on), commits them into State, writes
// the new bits and woken flags beside the old ones, updates the stale flags,
// and lists the rows to repaint, increasing, in PaintRows (room for Rows).
struct TColumnJob {
    const std::uint64_t* BitsL;
    const std::uint64_t* BitsC;
    const std::uint64_t* BitsR;
    const std::uint8_t* WakeL;
    const std::uint8_t* WakeC;
    const std::uint8_t* WakeR;
    std::uint64_t* BitsOut;
    std::uint8_t* WakeOut;
    std::uint8_t* Stale;
    std::uint8_t* State;
    std::uint8_t* Pending;
    std::uint32_t* PaintRows;
    int Rows;
    int Words;
    bool WrapRows;
};

struct TColumnResult {
    int Painted;  // entries of PaintRows
    int Live;     // living cells after the commit
    bool Woke;    // any word's living cells changed
    bool Stale;   // any word's Pending differs from a quiet step's
};

using StepColumnFn = TColumnResult (*)(const TColumnJob& job, TRule rule);

struct TKernels {
    std::string_view Name;
    StepColumnFn StepColumn;
};

// The portable kernels (plain loops the compiler vectorises for the baseline ISA).
const TKernels& PortableKernels();
// The AVX2 build of the same loops; null where the target is not x86-64.
const TKernels* Avx2Kernels();

}  // namespace vorb::step

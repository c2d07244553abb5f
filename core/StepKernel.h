// Column kernels of the generation step, compiled once per instruction set and
// chosen at run time. Internal to the core; Generation.h is the public face.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorb::step {

struct TRule {
    std::uint8_t Birth;
    std::uint8_t DeathMin;
    std::uint8_t DeathMax;
    bool ColorEach;
};

// One column of the two-phase step. vl, vc, vr are the old generation's
// vertical neighbour sums of the columns left, here and right (each the number
// of living cells among rows r-1, r, r+1 of that column). Writes every cell's
// verdict (aged for survivors while ColorEach is on) into pending and commits
// it into state; lists the rows to repaint in paintRows (*paintCount of them,
// increasing; room for 8 entries past rows) and returns the column's living
// cells after the commit. paint and live are scratch of rows bytes rounded up
// to a multiple of 64, whose padding stays zero.
using StepColumnFn = int (*)(const std::uint8_t* vl, const std::uint8_t* vc, const std::uint8_t* vr,
                             std::uint8_t* state, std::uint8_t* pending, std::uint8_t* paint,
                             std::uint8_t* live, std::uint32_t* paintRows, int rows, TRule rule,
                             int* paintCount);

// out[r] = alive(r-1) + alive(r) + alive(r+1) of one column of State bytes,
// rows outside the column counting as empty unless they wrap. scratch holds
// rows + 2 bytes.
using VerticalSumsFn = void (*)(const std::uint8_t* state, int rows, bool wrapRows,
                                std::uint8_t* scratch, std::uint8_t* out);

struct TKernels {
    std::string_view Name;
    StepColumnFn StepColumn;
    VerticalSumsFn VerticalSums;
};

// The portable kernels (plain loops the compiler vectorises for the baseline ISA).
const TKernels& PortableKernels();
// The AVX2 build of the same loops; null where the target is not x86-64.
const TKernels* Avx2Kernels();

}  // namespace vorb::step

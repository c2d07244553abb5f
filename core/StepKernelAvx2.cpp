// SPDX-License-Identifier: MIT
// Compiled with -mavx2 on x86-64 only; called only after the CPU reported AVX2.
#include "AgeRing.h"
#include "StepKernel.h"

#include <immintrin.h>

#include <bit>
#include <cstring>
#include <type_traits>

namespace vorb::step {
namespace avx2 {
#include "StepKernelImpl.inc"
}  // namespace avx2

const TKernels* Avx2Kernels() {
    static const TKernels k{"avx2", &avx2::StepColumn};
    return &k;
}

}  // namespace vorb::step

// SPDX-License-Identifier: MIT
// Targets without AVX2 run the portable kernels only.
#include "StepKernel.h"

namespace vorb::step {
const TKernels* Avx2Kernels() {
    return nullptr;
}
}  // namespace vorb::step

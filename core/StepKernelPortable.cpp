// SPDX-License-Identifier: MIT
#include "AgeRing.h"
#include "StepKernel.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace vorb::step {
namespace portable {
#include "StepKernelImpl.inc"
}  // namespace portable

// Wraps the kernel loops, included into a namespace of their own, in a table made on the first
// call.
const TKernels& PortableKernels() {
    static const TKernels k{"portable", &portable::StepColumn};
    return k;
}

}  // namespace vorb::step

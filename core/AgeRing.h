// SPDX-License-Identifier: MIT
// The age ring: the codes a surviving Animal walks through while age
// colouring is on, one step per generation.
#pragma once

#include <cstdint>

#include "Cells.h"

namespace vorb {

// Next age code: csAgeFirst..csAgeLast - 1 go up by one, csAgeLast and 254
// wrap to csAgeFirst; 0, 1, 2 and 255 stay. T is a code or a vector of codes
// (GCC vector extensions), so that the kernels' byte loops and vector forms
// take the same steps; selects only, no branch.
template <class T>
constexpr T AgeStep(T code) {
    const T next = static_cast<T>(code + 1);
    const T first = static_cast<T>(T{} + csAgeFirst);
    const T ringed = next > csAgeLast ? first : next;
    return (code < csAgeFirst || code == 255) ? code : ringed;
}

inline constexpr std::uint8_t AdvanceAge(std::uint8_t code) {
    return AgeStep(code);
}

}  // namespace vorb

// SPDX-License-Identifier: MIT
// The age ring: the codes a surviving Animal walks through while age
// colouring is on, one step per generation.
#pragma once

#include <cstdint>

#include "Cells.h"

namespace vorb {

// Next code of a living Animal: csAgeFirst..csAgeLast - 1 go up by one,
// csAgeLast and 254 wrap to csAgeFirst, 255 stays. T is a code or a vector
// of codes (GCC vector extensions), so that the kernels' byte loops and
// vector forms take the same steps; selects only, no branch.
template <class T>
constexpr T AgeStep(T code) {
    const T next = static_cast<T>(code + 1);
    const T first = static_cast<T>(T{} + csAgeFirst);
    // 255 wraps next to 0, so 255 is or-ed back in rather than selected.
    return (code == 255 ? code : T{}) | (next > csAgeLast ? first : next);
}

// Next age code of any cell: a living one's AgeStep; 0, 1 and 2 stay.
inline constexpr std::uint8_t AdvanceAge(std::uint8_t code) {
    return code < csAgeFirst ? code : AgeStep(code);
}

}  // namespace vorb

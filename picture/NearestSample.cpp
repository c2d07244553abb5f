// SPDX-License-Identifier: MIT
#include "NearestSample.h"

#include <algorithm>
#include <cstddef>

namespace vorb {

std::vector<int> NearestSampleMap(int m, int n) {
    // Without the clamp, a negative m would convert to an enormous size.
    std::vector<int> map(static_cast<std::size_t>(std::max(m, 0)));
    // Six sources over three outputs give 1, 3, 5.
    for (int i = 0; i < m; ++i) map[static_cast<std::size_t>(i)] = CentreSample(i, m, n);
    return map;
}

}  // namespace vorb

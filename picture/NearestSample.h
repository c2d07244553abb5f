// SPDX-License-Identifier: MIT
// Nearest-neighbour stretching: which source sample each output sample shows.
#pragma once

#include <QtGlobal>
#include <vector>

namespace vorb {

// Source index for output index i when n source samples are spread over m
// outputs: the sample under the output's centre. Exact in 64 bits for any
// int sizes.
inline int CentreSample(int i, int m, int n) {
    return static_cast<int>((2 * static_cast<qint64>(i) + 1) * n / (2 * static_cast<qint64>(m)));
}

// CentreSample of every output index 0..m-1; empty when m is not positive.
std::vector<int> NearestSampleMap(int m, int n);

}  // namespace vorb

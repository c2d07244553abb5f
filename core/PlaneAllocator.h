// SPDX-License-Identifier: MIT
// Storage for the large planes the step sweeps every generation.
#pragma once

#include <cstddef>
#include <vector>

namespace vorb {

namespace plane {

// Blocks from this size up start on a huge-page boundary and ask the system
// for huge pages: a sweep over the columns of a tall grid otherwise misses the
// TLB on every column of every plane (a column of 4096 rows is a page of its
// own). Smaller blocks come from the ordinary heap.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes);

}  // namespace plane

template <class T>
struct TPlaneAllocator {
    using value_type = T;

    TPlaneAllocator() = default;
    template <class U>
    TPlaneAllocator(const TPlaneAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(plane::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { plane::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const TPlaneAllocator<U>&) const {
        return true;
    }
};

template <class T>
using TPlane = std::vector<T, TPlaneAllocator<T>>;

}  // namespace vorb

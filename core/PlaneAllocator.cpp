// SPDX-License-Identifier: MIT
#include "PlaneAllocator.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vorb::plane {

namespace {

std::size_t RoundUp(std::size_t n) {
    return (n + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

#if defined(__linux__)

void* Allocate(std::size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes);
    // Map one huge page more than needed and give back what lies either side
    // of the aligned block.
    const std::size_t size = RoundUp(bytes);
    void* raw =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = RoundUp(base);
    if (aligned > base) munmap(raw, aligned - base);
    const std::uintptr_t end = base + size + kHugePage;
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
    // Only advice: without huge pages the block works the same.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void Free(void* block, std::size_t bytes) {
    if (block == nullptr) return;
    if (bytes < kHugePage) {
        ::operator delete(block);
        return;
    }
    munmap(block, RoundUp(bytes));
}

#else

void* Allocate(std::size_t bytes) {
    return ::operator new(bytes);
}

void Free(void* block, std::size_t) {
    ::operator delete(block);
}

#endif

}  // namespace vorb::plane

// SPDX-License-Identifier: MIT
#include "AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {

// Replaces the program's global operator new and delete with malloc and free, and lets a watch
// object record the largest request and refuse bigger ones. The state is shared by the whole
// program, so watches must not overlap: a second resets the first's record, and the first to end
// stops both.
bool g_watching = false;
std::size_t g_largest = 0;
std::size_t g_failAbove = static_cast<std::size_t>(-1);

}  // namespace

namespace probe {

TAllocationWatch::TAllocationWatch(std::size_t failAbove) {
    g_largest = 0;
    g_failAbove = failAbove;
    g_watching = true;
}

TAllocationWatch::~TAllocationWatch() {
    g_watching = false;
    g_failAbove = static_cast<std::size_t>(-1);
}

std::size_t TAllocationWatch::Largest() const {
    return g_largest;
}

}  // namespace probe

// The array and nothrow forms of the library call these two.
void* operator new(std::size_t size) {
    if (g_watching) {
        // Recorded before the limit is checked, so a refused request still shows in Largest().
        if (size > g_largest) g_largest = size;
        if (size > g_failAbove) throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// SPDX-License-Identifier: MIT
// Watches the sizes that operator new is asked for, so a test can tell that a
// read allocated nothing large, and can make large requests fail on purpose.
#pragma once

#include <cstddef>

namespace probe {

class TAllocationWatch {
public:
    // failAbove: requests larger than this throw std::bad_alloc while watched.
    explicit TAllocationWatch(std::size_t failAbove = static_cast<std::size_t>(-1));
    ~TAllocationWatch();
    TAllocationWatch(const TAllocationWatch&) = delete;
    TAllocationWatch& operator=(const TAllocationWatch&) = delete;

    // The largest single request since the watch began.
    std::size_t Largest() const;
};

}  // namespace probe

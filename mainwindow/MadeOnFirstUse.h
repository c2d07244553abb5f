// SPDX-License-Identifier: MIT
// A window that is made the first time anything reaches it, so that start-up
// does not pay for windows the user may never open. It reads like the plain
// pointer it replaces: the maker assigns the pointer, every use goes through
// it.
#pragma once

#include <functional>
#include <utility>

namespace vorb {

template <class T>
class TMadeOnFirstUse {
public:
    explicit TMadeOnFirstUse(std::function<void()> make) : m_make(std::move(make)) {}
    TMadeOnFirstUse(const TMadeOnFirstUse&) = delete;
    TMadeOnFirstUse& operator=(const TMadeOnFirstUse&) = delete;

    // Only the maker assigns; the object is owned elsewhere (by its Qt parent).
    TMadeOnFirstUse& operator=(T* made) {
        m_made = made;
        return *this;
    }

    T* get() const {
        if (!m_made && m_make) {
            // Once: a maker that fails to assign is not run again and again.
            const std::function<void()> make = std::move(m_make);
            m_make = nullptr;
            make();
        }
        return m_made;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }  // NOLINT: stands in for the plain pointer

    // Whether it exists yet; never makes it.
    bool Made() const { return m_made != nullptr; }

private:
    mutable std::function<void()> m_make;
    mutable T* m_made = nullptr;
};

}  // namespace vorb

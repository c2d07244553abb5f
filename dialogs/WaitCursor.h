// SPDX-License-Identifier: MIT
// The hourglass for the work of commands that take time, restored on every
// way out, and the normal pointer over the dialogs and boxes they show.
#pragma once

#include <QGuiApplication>
#include <QWindow>

namespace vorb {

// Holds an override cursor for its scope when asked to, restoring it on every
// way out.
class TCursorOverride {
public:
    TCursorOverride(const TCursorOverride&) = delete;
    TCursorOverride& operator=(const TCursorOverride&) = delete;

protected:
    TCursorOverride(Qt::CursorShape shape, bool set) : m_set(set) {
        if (m_set) QGuiApplication::setOverrideCursor(shape);
    }
    ~TCursorOverride() {
        if (m_set) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_set;
};

// Before any window is on screen (the first layout at start) there is nobody
// to see the hourglass, and the first one costs a cursor-theme load.
class TWaitCursor : private TCursorOverride {
public:
    TWaitCursor() : TCursorOverride(Qt::WaitCursor, AnyWindowOnScreen()) {}

private:
    static bool AnyWindowOnScreen() {
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isExposed()) return true;
        }
        return false;
    }
};

// While a dialog or a message box waits for the user, whatever hourglass a
// caller holds: the user chooses under the normal pointer.
class TPointerCursor : private TCursorOverride {
public:
    TPointerCursor()
        : TCursorOverride(Qt::ArrowCursor, QGuiApplication::overrideCursor() != nullptr) {}
};

}  // namespace vorb

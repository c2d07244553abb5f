// The hourglass for commands that take time, restored on every way out.
#pragma once

#include <QGuiApplication>
#include <QWindow>

namespace vorb {

class TWaitCursor {
public:
    // Before any window is on screen (the first layout at start) there is
    // nobody to see it, and the first one costs a cursor-theme load.
    TWaitCursor() : m_set(AnyWindowOnScreen()) {
        if (m_set) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWaitCursor() {
        if (m_set) QGuiApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    static bool AnyWindowOnScreen() {
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isExposed()) return true;
        }
        return false;
    }

    bool m_set;
};

}  // namespace vorb

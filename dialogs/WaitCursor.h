// The hourglass for the work of commands that take time, restored on every
// way out, and the normal pointer over the dialogs and boxes they show.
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

// While a dialog or a message box waits for the user, whatever hourglass a
// caller holds: the user chooses under the normal pointer.
class TPointerCursor {
public:
    TPointerCursor() : m_covered(QGuiApplication::overrideCursor() != nullptr) {
        if (m_covered) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TPointerCursor() {
        if (m_covered) QGuiApplication::restoreOverrideCursor();
    }
    TPointerCursor(const TPointerCursor&) = delete;
    TPointerCursor& operator=(const TPointerCursor&) = delete;

private:
    bool m_covered;
};

}  // namespace vorb

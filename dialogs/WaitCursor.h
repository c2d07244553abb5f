// The hourglass for the work of commands that take time, restored on every
// way out, and the normal pointer over the dialogs and boxes they show.
#pragma once

#include <QGuiApplication>

namespace vorb {

class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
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

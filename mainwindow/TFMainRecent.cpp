// SPDX-License-Identifier: MIT
// The window's stored place.
#include <QGuiApplication>
#include <QScreen>

#include "TFMain.h"
#include "WindowPlace.h"

namespace vorb {

// Brings the window back to its stored geometry, passed through PlaceOnScreens with the screens
// present now. Size and corner are checked apart: a size out of range leaves the geometry and
// m_placeRestored alone, a corner out of range costs only the place. The maximised state is
// applied in either case.
void TFMain::RestoreWindowPlace(const TStoredSettings& stored) {
    auto within = [](std::int32_t value, std::int32_t low) {
        return value >= low && value <= kWindowExtent;
    };
    if (within(stored.WindowWidth, 1) && within(stored.WindowHeight, 1)) {
        QList<QRect> screens;
        // The primary screen goes in first because the centring below takes the first entry.
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            screens.append(primary->availableGeometry());
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen != QGuiApplication::primaryScreen())
                screens.append(screen->availableGeometry());
        }
        QRect wanted(0, 0, stored.WindowWidth, stored.WindowHeight);
        if (within(stored.WindowLeft, -kWindowExtent) && within(stored.WindowTop, -kWindowExtent)) {
            wanted.moveTopLeft({stored.WindowLeft, stored.WindowTop});
        } else if (!screens.isEmpty()) {
            // Without a stored place it opens centred, as at a first start.
            wanted.moveCenter(screens.constFirst().center());
        }
        setGeometry(PlaceOnScreens(wanted, screens, MinimumFrameSize()));
        m_placeRestored = true;
    }
    // Comes after setGeometry, so the placed rectangle is the normal one to return to.
    if (stored.WindowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

}  // namespace vorb

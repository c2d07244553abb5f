// SPDX-License-Identifier: MIT
// The mouse state the Area's handlers read: the button of a press or release,
// and the keys and buttons held.
#pragma once

#include <QMouseEvent>

namespace vorb {

enum class TMouseButton { Left, Right, Middle };

struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;
};

// The state a simulated plain left-button press carries.
inline constexpr TShiftState kLeftHeld{false, false, false, true, false, false};

inline TShiftState ShiftStateOf(const QMouseEvent& e) {
    const Qt::KeyboardModifiers keys = e.modifiers();
    const Qt::MouseButtons held = e.buttons();
    return {keys.testFlag(Qt::ShiftModifier),   keys.testFlag(Qt::AltModifier),
            keys.testFlag(Qt::ControlModifier), held.testFlag(Qt::LeftButton),
            held.testFlag(Qt::RightButton),     held.testFlag(Qt::MiddleButton)};
}

// The middle button and any further one (back, forward, ...) are alike:
// neither draws nor selects.
inline TMouseButton ButtonOf(const QMouseEvent& e) {
    switch (e.button()) {
        case Qt::LeftButton:
            return TMouseButton::Left;
        case Qt::RightButton:
            return TMouseButton::Right;
        default:
            return TMouseButton::Middle;
    }
}

}  // namespace vorb

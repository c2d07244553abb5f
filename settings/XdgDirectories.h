// SPDX-License-Identifier: MIT
// The per-user base folders of the freedesktop base-directory rules.
#pragma once

#include <QString>
#include <QStringList>

namespace vorb {

// $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute (the rules
// call a relative value invalid), read from the environment at every call.
QString XdgConfigHome();
// $XDG_DATA_HOME, or ~/.local/share, the same way.
QString XdgDataHome();
// $XDG_STATE_HOME, or ~/.local/state, the same way.
QString XdgStateHome();
// The absolute folders of $XDG_DATA_DIRS in order, or /usr/local/share and
// /usr/share when it is unset or names none.
QStringList XdgDataDirs();

}  // namespace vorb

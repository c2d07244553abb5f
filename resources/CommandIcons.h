// Small pictures of the commands of the main window's menus and toolbars.
#pragma once

#include <QIcon>
#include <QString>

namespace vorb {

// The resource path (without ":/") of the picture of the command with the given
// tag, or an empty string if the command has none.
QString CommandIconPath(int tag);

// The picture of the command with the given tag, drawn from its vector resource
// at whatever size and device pixel ratio it is asked for; the disabled, active
// and selected looks are generated from it by Qt. A null icon if the command has
// no picture.
QIcon CommandIcon(int tag);

}  // namespace vorb

// SPDX-License-Identifier: MIT
// Small pictures of the commands of the main window's menus and toolbars.
#pragma once

#include <QIcon>
#include <QString>

namespace vorb {

// The picture at the resource path (without ":/"), drawn from its vector
// resource at whatever size and device pixel ratio it is asked for; the
// disabled, active and selected looks are generated from it by Qt. A null icon
// for an empty path or a resource that is no picture.
QIcon CommandIcon(const QString& path);

}  // namespace vorb

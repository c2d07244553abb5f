// SPDX-License-Identifier: MIT
// File names as the windows show them.
#pragma once

#include <QString>

namespace vorb {

// A name's bytes that are not UTF-8 (kept as U+DC80..U+DCFF) shown as U+FFFD.
QString DisplayName(const QString& name);
// The absolute path, shown as DisplayName does.
QString DisplayPath(const QString& fileName);

}  // namespace vorb

// SPDX-License-Identifier: MIT
// The program's colours are 0x00BBGGRR; Qt's are 0xAARRGGBB. These are the
// only crossings between the two.
#pragma once

#include <QRgb>

#include "Area.h"

namespace vorb {

inline QRgb ToQRgb(TColor c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline TColor FromQRgb(QRgb v) {
    return qRed(v) | qGreen(v) << 8 | qBlue(v) << 16;
}

}  // namespace vorb

// SPDX-License-Identifier: MIT
// The Description's bytes (Windows-1251, see Windows1251.h) as Qt's text for
// the dialogs and back.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "Windows1251.h"

namespace vorb {

QString DecodeWindows1251(std::string_view bytes);
// A character the set cannot hold becomes "?" (one per character, also for
// characters outside the Basic Multilingual Plane).
std::string EncodeWindows1251(QStringView text);

}  // namespace vorb

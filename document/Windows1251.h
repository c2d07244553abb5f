// SPDX-License-Identifier: MIT
// The Description's 8-bit character set: Windows-1251 (ASCII and Cyrillic).
//
// The document keeps the file's bytes; these turn them into text for showing
// and editing and back. Every byte 0..255 survives bytes -> text -> bytes,
// including 0x98, which the set leaves undefined and which becomes U+0098.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace vorb {

QString DecodeWindows1251(std::string_view bytes);
// A character the set cannot hold becomes "?" (one per character, also for
// characters outside the Basic Multilingual Plane).
std::string EncodeWindows1251(QStringView text);

}  // namespace vorb

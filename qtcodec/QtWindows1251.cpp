// SPDX-License-Identifier: MIT
#include "QtWindows1251.h"

namespace vorb {

// Both directions pass through UTF-16; the encoder lends the text's own units with their length,
// as a QStringView need not end in NUL.
QString DecodeWindows1251(std::string_view bytes) {
    return QString::fromStdU16String(windows1251::Decode(bytes));
}

std::string EncodeWindows1251(QStringView text) {
    return windows1251::Encode(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                   static_cast<std::size_t>(text.size())));
}

}  // namespace vorb

// SPDX-License-Identifier: MIT
#include "OpenableFiles.h"

#include "PatternFormats.h"

namespace vorb {

bool IsVorbFileName(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = fileName.substr(dot + 1);
    constexpr std::string_view kVorb = "vorb";
    if (extension.size() != kVorb.size()) return false;
    for (std::size_t i = 0; i < kVorb.size(); ++i) {
        const char ch = extension[i];
        if ((ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch) != kVorb[i])
            return false;
    }
    return true;
}

bool IsOpenableFileName(std::string_view fileName) {
    return IsVorbFileName(fileName) || pattern::FormatOfFileName(fileName).has_value();
}

}  // namespace vorb

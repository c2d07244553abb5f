// SPDX-License-Identifier: MIT
#include "OpenableFiles.h"

#include "FileFormats.h"

namespace vorb {

// Both tests ask one format lookup; the first compares addresses, so Vorb() must return the
// table's own entry.
bool IsVorbFileName(std::string_view fileName) {
    return formats::FormatOfFileName(fileName) == &formats::Vorb();
}

bool IsOpenableFileName(std::string_view fileName) {
    return formats::FormatOfFileName(fileName) != nullptr;
}

}  // namespace vorb

// SPDX-License-Identifier: MIT
// A refusal as a failed check prints it: its kind's number and its values.
// The words for each kind are the language tables'; these tests run without them.
#pragma once

#include <string>

#include "PatternFormats.h"

namespace vorb::pattern {

inline std::string RefusalTrace(const TRefusal& refusal) {
    return "refusal " + std::to_string(static_cast<int>(refusal.Kind)) + " (" + refusal.Value1 +
           ", " + refusal.Value2 + ")";
}

}  // namespace vorb::pattern

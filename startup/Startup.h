// SPDX-License-Identifier: MIT
#pragma once

namespace vorb {
// The program's entry: builds the windows and runs the message loop.
int RunVorb(int argc, char** argv);
}  // namespace vorb

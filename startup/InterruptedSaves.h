// SPDX-License-Identifier: MIT
// What a start does about the saves that a killed process or a power cut left
// unfinished, before anything reads a file.
#pragma once

#include <QString>
#include <string>

#include "SaveRecovery.h"

namespace vorb {

// Puts back the old contents the interrupted saves kept in the state folder
// and gives one line, ending in a line break, for each save found, in the
// language; empty when there was none.
QString RestoreInterruptedSaves(int language, const std::string& folder = files::StateFolder());

// The line told of one interrupted save.
QString RecoveryLine(const files::TRecovery& recovery, int language);

}  // namespace vorb

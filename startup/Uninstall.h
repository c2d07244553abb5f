// SPDX-License-Identifier: MIT
// The "/UNINSTALL" clean-up: the question, the removal and the result box.
#pragma once

#include "CommandLine.h"
#include "FileAssociation.h"

namespace vorb {

class TSettingsStore;

// The Yes/No question asked before anything is removed.
TStartupMessage UninstallQuestion(int language);

// Removes the settings, then the file association, going on past every
// failure; true when nothing of either is left.
bool RunUninstall(TSettingsStore& settings, const TAssociationPlaces& places,
                  const TToolRunner& runTool);

// The information box that reports the clean-up.
TStartupMessage UninstallResult(bool complete, int language);

}  // namespace vorb

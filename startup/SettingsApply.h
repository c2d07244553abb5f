// Bringing the stored settings into the main window at start, and taking
// them out of it when it goes.
#pragma once

#include "Settings.h"

namespace vorb {

class TFMain;

// In the stored order: the language, the bars, the grid, the background, then
// the display values.
void LoadSettings(TFMain& main, const TStoredSettings& stored);
// What the main window shows now, in the stored form.
TStoredSettings CollectSettings(const TFMain& main);

}  // namespace vorb

// SPDX-License-Identifier: MIT
// The Properties command: the dialog shown modally and, on OK, the edited
// values taken over with the least redrawing they need.
#pragma once

#include <cstdint>
#include <functional>

#include "Area.h"
#include "PropRules.h"
#include "TDocument.h"

namespace vorb {

class TFProp;

// The records the dialog edits, all owned by the main window.
struct TPropDocument {
    TDocument& Document;
    TAppearance& Appearance;
    std::int32_t& Delay;
    bool& PopupOn;
    std::int32_t& AgeStart;
};

// What the main window does for the dialog. An empty hook is skipped.
struct TPropHooks {
    // Hides the floating region and the selection and disables Cut, Copy, Delete.
    std::function<void()> HideRegion;
    std::function<void()> RelayoutArea;
    std::function<void()> tbRefreshClick;
    // Shows Generation and Number in the status bar.
    std::function<void()> ShowCounters;
};

// Shows the dialog modally (the caller stops a run first, so that no
// generation changes the Area under it); on OK applies it.
// Returns false when the dialog was left without OK, which applies nothing.
bool RunPropertiesDialog(TFProp& dialog, TPropDocument document, const TPropHooks& hooks);

// The OK half on its own. When the new size cannot be allocated the failure
// propagates and the document is left exactly as it was.
TApplyPlan ApplyProperties(const TFProp& dialog, TPropDocument document, const TPropHooks& hooks);

}  // namespace vorb

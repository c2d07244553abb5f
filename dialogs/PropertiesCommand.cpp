// SPDX-License-Identifier: MIT
#include "PropertiesCommand.h"

#include "AgePalette.h"
#include "TFProp.h"
#include "WaitCursor.h"

namespace vorb {

namespace {

// Takes the document's values through the modal dialog and, once accepted, back into the document.
// The values from before and after the edit are compared by PlanApply, and its plan picks the
// steps. Apart from HideRegion, which runs first, the hooks come after all changes to the
// document, so what they draw is the new state.
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

bool RunPropertiesDialog(TFProp& dialog, TPropDocument document, const TPropHooks& hooks) {
    dialog.FormShow(CurrentValues(document.Document.Area, document.Appearance, document.Delay,
                                  document.PopupOn));
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyProperties(dialog, document, hooks);
    return true;
}

TApplyPlan ApplyProperties(const TFProp& dialog, TPropDocument document, const TPropHooks& hooks) {
    TWaitCursor busy;
    Call(hooks.HideRegion);
    TArea& area = document.Document.Area;
    const TPropValues before =
        CurrentValues(area, document.Appearance, document.Delay, document.PopupOn);
    const TPropValues after = dialog.ReadValues(before);
    const TApplyPlan plan = PlanApply(before, after);

    // The resize comes first: if its storage cannot be had, nothing has changed yet.
    if (plan.Resize) document.Document.Resize(after.ColCount, after.RowCount);
    WriteValues(after, area, document.Appearance, document.Delay, document.PopupOn);
    // AgeStart is derived from AnimalColor, so it can only be computed once WriteValues has stored
    // the new colour.
    document.AgeStart = ComputeAgeStart(document.Appearance.AnimalColor);
    if (plan.Recount) document.Document.Recount();

    if (plan.Relayout) Call(hooks.RelayoutArea);
    if (plan.Refresh) Call(hooks.tbRefreshClick);
    if (plan.Recount) Call(hooks.ShowCounters);
    return plan;
}

}  // namespace vorb

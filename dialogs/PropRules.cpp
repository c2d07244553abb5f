// SPDX-License-Identifier: MIT
#include "PropRules.h"

#include <iterator>

namespace vorb {

// Gathers the editable properties into one record, writes such a record back, and compares two of
// them to tell what a change makes necessary. CurrentValues fills the record and WriteValues
// returns it to the same places except for the grid size, while PlanApply only reads its two
// records. The page lookup stands apart and answers 0 for a page outside its table.
int PageHelpContext(int page) {
    if (page < 0 || page >= static_cast<int>(std::size(kPageHelpContexts))) return 0;
    return kPageHelpContexts[page];
}

TPropValues CurrentValues(const TArea& area, const TAppearance& appearance, std::int32_t delay,
                          bool popupOn) {
    TPropValues v;
    v.Description = area.Description;
    v.ColCount = area.ColCount;
    v.RowCount = area.RowCount;
    v.Model = area.Model;
    v.Rule = area.Rule;
    v.AnimalSize = appearance.AnimalSize;
    v.AnimalColor = appearance.AnimalColor;
    v.AreaColor = appearance.AreaColor;
    v.ColorEach = appearance.ColorEach;
    v.Background = appearance.Background;
    v.BackgroundFile = appearance.BackgroundFile;
    v.Delay = delay;
    v.PopupOn = popupOn;
    return v;
}

// ColCount and RowCount are not written here; a change of them shows up as Resize in PlanApply's
// answer.
void WriteValues(const TPropValues& v, TArea& area, TAppearance& appearance, std::int32_t& delay,
                 bool& popupOn) {
    area.Description = v.Description;
    area.Model = v.Model;
    area.Rule = v.Rule;
    appearance.AnimalSize = v.AnimalSize;
    appearance.AnimalColor = v.AnimalColor;
    appearance.AreaColor = v.AreaColor;
    appearance.ColorEach = v.ColorEach;
    appearance.Background = v.Background;
    appearance.BackgroundFile = v.BackgroundFile;
    delay = v.Delay;
    popupOn = v.PopupOn;
}

TApplyPlan PlanApply(const TPropValues& before, const TPropValues& after) {
    TApplyPlan plan;
    plan.Resize = after.ColCount != before.ColCount || after.RowCount != before.RowCount;
    // Shrinking in one direction is enough: 100 x 100 to 120 x 80 recounts, to 120 x 120 does not.
    plan.Recount =
        plan.Resize && (after.ColCount < before.ColCount || after.RowCount < before.RowCount);
    // With the background off the file is not shown, so its name does not matter.
    const bool pictureChanged = after.Background && after.BackgroundFile != before.BackgroundFile;
    plan.Relayout = plan.Resize || after.AreaColor != before.AreaColor ||
                    after.AnimalSize != before.AnimalSize ||
                    after.Background != before.Background || pictureChanged;
    // Switching ColorEach off needs a refresh; switching it on does not by itself ask for one.
    plan.Refresh =
        after.AnimalColor != before.AnimalColor || (before.ColorEach && !after.ColorEach);
    return plan;
}

}  // namespace vorb
